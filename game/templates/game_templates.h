#pragma once
// Registers every object template the game instantiates, by the resource paths the data
// assets name (car skins, environment skin, obstacle models, people skin, car particle,
// tutorial arrow, root canvas, pop-up dimmer and pages). Tuning is read from
// assets/Templates/*.json when a template is first built.
void RegisterGameTemplates();
