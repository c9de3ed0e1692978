find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The folders of game/ include one another in one direction only (scripts/game_include_graph.py
# prints the graph); the script itself is shown a small tree with a circle and must refuse it.
add_test(NAME game_include_graph COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/scripts/game_include_graph.py"
                                         "${CMAKE_SOURCE_DIR}")
add_test(NAME game_include_graph_finds_a_circle
         COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/scripts/game_include_graph.py"
                 "${CMAKE_CURRENT_SOURCE_DIR}/architecture/circle")
set_tests_properties(game_include_graph_finds_a_circle PROPERTIES PASS_REGULAR_EXPRESSION "circle: flow -> pages -> flow")
# engine/ names no game content (the game's shader kinds and properties, its world); the
# script is shown a small tree whose engine names the game's kind and must refuse it.
add_test(NAME engine_names_no_game_content
         COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/check-engine-content.sh" "${CMAKE_SOURCE_DIR}")
add_test(NAME engine_names_no_game_content_finds_a_kind
         COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/check-engine-content.sh"
                 "${CMAKE_CURRENT_SOURCE_DIR}/architecture/engine_content")
set_tests_properties(engine_names_no_game_content_finds_a_kind PROPERTIES
                     PASS_REGULAR_EXPRESSION "a game shader kind or property in engine/:.*engine/render/material.cpp:2:")
# The script is shown a page that includes the flow's controller past its narrow header.
add_test(NAME game_include_graph_finds_a_breach
         COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/scripts/game_include_graph.py"
                 "${CMAKE_CURRENT_SOURCE_DIR}/architecture/narrow")
set_tests_properties(game_include_graph_finds_a_breach PROPERTIES
                     PASS_REGULAR_EXPRESSION "game/ui/overlay.cpp:3: includes game/level/game_controller.h")
