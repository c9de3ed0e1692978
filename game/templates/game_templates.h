#pragma once
// Registers every object template the game instantiates, by the resource paths the data
// assets name (car skins, environment skin, obstacle models, people skin, car particle,
// tutorial arrow, root canvas and pop-up dimmer; the pages register theirs, see
// game/ui/page_registry.h). Tuning is read from
// assets/Templates/*.json when a template is first built.
void RegisterGameTemplates();
