// Every program the renderer links (the engine's and the game's) must compile and link in
// both dialects the platforms use: 3.3 core on the desktop and GL ES 3.0 in a browser. An
// offline compiler (glslangValidator) checks them, so no GL context is needed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/render/gl_shaders.h"
#include "game/render/game_shaders.h"

extern char** environ;

namespace engine {
// Names the dialect in test names and messages.
void PrintTo(GlslDialect dialect, std::ostream* out) { *out << GlslVersionLine(dialect); }
}  // namespace engine

namespace {

namespace fs = std::filesystem;

struct ValidatorRun {
  int status = -1;
  std::string output;
};

// Runs the validator on the two stages as one program (-l links them); its output is kept
// for the failure message.
ValidatorRun RunGlslang(const fs::path& vert, const fs::path& frag, const fs::path& log) {
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&io, 1, 2);
  std::string v = vert.string(), f = frag.string();
  const char* argv[] = {UNPARK_GLSLANG_VALIDATOR, "-l", v.c_str(), f.c_str(), nullptr};
  pid_t pid = 0;
  ValidatorRun run;
  if (posix_spawn(&pid, argv[0], &io, nullptr, const_cast<char**>(argv), environ) == 0) waitpid(pid, &run.status, 0);
  posix_spawn_file_actions_destroy(&io);
  std::ifstream in(log);
  std::ostringstream text;
  text << in.rdbuf();
  run.output = text.str();
  return run;
}

class ShaderDialectTest : public ::testing::TestWithParam<engine::GlslDialect> {};

TEST_P(ShaderDialectTest, EveryProgramCompilesAndLinks) {
  if (!fs::exists(UNPARK_GLSLANG_VALIDATOR)) GTEST_SKIP() << "glslangValidator is not installed (glslang-tools)";
  const fs::path dir = fs::temp_directory_path() / ("unpark-glsl-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The game's programs too: they are written against the same inputs.
  GameShaders::Register();
  const auto programs = engine::AllShaderPrograms(GetParam());
  ASSERT_FALSE(programs.empty());
  int n = 0;
  for (const auto& p : programs) {
    SCOPED_TRACE(p.name);
    // The stage comes from the extension.
    const fs::path vert = dir / (std::to_string(n) + ".vert"), frag = dir / (std::to_string(n) + ".frag");
    ++n;
    std::ofstream(vert) << p.vertex;
    std::ofstream(frag) << p.fragment;
    const ValidatorRun run = RunGlslang(vert, frag, dir / "log.txt");
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Dialects, ShaderDialectTest,
                         ::testing::Values(engine::GlslDialect::Core330, engine::GlslDialect::Es300),
                         [](const auto& info) { return info.param == engine::GlslDialect::Es300 ? "Es300" : "Core330"; });

}  // namespace
