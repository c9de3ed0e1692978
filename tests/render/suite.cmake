unpark_test_suite(test_render render engine_render engine_input unpark_app)
# The offline GLSL compiler that checks the shaders in every dialect (glslang-tools).
find_program(UNPARK_GLSLANG_VALIDATOR glslangValidator)
if(NOT UNPARK_GLSLANG_VALIDATOR)
  set(UNPARK_GLSLANG_VALIDATOR /usr/bin/glslangValidator)
endif()
target_compile_definitions(test_render PRIVATE UNPARK_GLSLANG_VALIDATOR="${UNPARK_GLSLANG_VALIDATOR}")
