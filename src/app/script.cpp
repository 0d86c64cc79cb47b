// Parsing script lines into typed steps, refusing any line that does not fit.
#include "app/script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <locale>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "scenes/all_levels/all_levels_scene.h"
#include "scenes/loading/loading_scene.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/ship_select/ship_select_scene.h"
#include "scenes/start/start_scene.h"

namespace app::script {

namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

std::optional<double> number(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double value = 0.0;
  in >> value;
  if (!in || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

bool isScene(const std::string& name) {
  for (const char* scene : {scenes::kStartScene, scenes::kMenuScene, scenes::kLoadingScene,
                            scenes::kShipSelectScene, scenes::kAllLevelsScene}) {
    if (name == scene) return true;
  }
  return false;
}

// The rest of the line after its action word: a control's name may hold blanks.
std::string restAfter(const std::string& line, const std::string& action) {
  const std::size_t at = line.find(action) + action.size();
  const std::size_t begin = line.find_first_not_of(" \t", at);
  const std::size_t end = line.find_last_not_of(" \t\r");
  return line.substr(begin, end - begin + 1);
}

// Reads one action from the words after the time; returns the problem, or empty on success.
std::string readAction(const std::vector<std::string>& w, const std::string& line, Action& out) {
  const std::string& name = w[1];
  const std::size_t args = w.size() - 2;
  auto wantArgs = [&](std::size_t count, const char* usage) -> std::string {
    return args == count ? "" : fmt::format("\"{}\" takes {}", name, usage);
  };
  if (name == "gear") {
    if (auto e = wantArgs(1, "one position: 0, 1, 2 or 3"); !e.empty()) return e;
    if (w[2].size() != 1 || w[2][0] < '0' || w[2][0] > '3') {
      return fmt::format("gear position \"{}\" should be 0, 1, 2 or 3", w[2]);
    }
    out = Gear{w[2][0] - '0'};
  } else if (name == "steer") {
    if (auto e = wantArgs(1, "left, right or release"); !e.empty()) return e;
    if (w[2] == "left")
      out = Steer{Steer::Side::Left};
    else if (w[2] == "right")
      out = Steer{Steer::Side::Right};
    else if (w[2] == "release")
      out = Steer{Steer::Side::Release};
    else
      return fmt::format("steer \"{}\" should be left, right or release", w[2]);
  } else if (name == "tap") {
    if (auto e = wantArgs(0, "nothing more"); !e.empty()) return e;
    out = Tap{};
  } else if (name == "press") {
    if (args == 0) return "\"press\" takes the name of a UI control";
    out = Press{restAfter(line, name)};
  } else if (name == "key") {
    if (auto e = wantArgs(1, "one key: back"); !e.empty()) return e;
    if (w[2] != "back") return fmt::format("key \"{}\" should be back", w[2]);
    out = KeyBack{};
  } else if (name == "drag") {
    if (auto e = wantArgs(5, "X0 Y0 X1 Y1 SECONDS"); !e.empty()) return e;
    double v[5];
    for (int i = 0; i < 5; ++i) {
      const auto parsed = number(w[2 + i]);
      if (!parsed) return fmt::format("drag value \"{}\" is not a number", w[2 + i]);
      v[i] = *parsed;
    }
    if (v[4] <= 0.0) return fmt::format("drag time {} should be above 0 seconds", v[4]);
    out = Drag{{static_cast<float>(v[0]), static_cast<float>(v[1])},
               {static_cast<float>(v[2]), static_cast<float>(v[3])},
               v[4]};
  } else if (name == "video") {
    if (auto e = wantArgs(1, "finish or close"); !e.empty()) return e;
    if (w[2] != "finish" && w[2] != "close") {
      return fmt::format("video \"{}\" should be finish or close", w[2]);
    }
    out = Video{w[2] == "finish"};
  } else if (name == "autopilot") {
    if (auto e = wantArgs(1, "one goal: win, pickup, ram or drop-early"); !e.empty()) return e;
    const auto goal = autopilotGoalNamed(w[2]);
    if (!goal)
      return fmt::format("autopilot \"{}\" should be win, pickup, ram or drop-early", w[2]);
    out = AutopilotDrive{*goal};
  } else if (name == "wait-scene") {
    if (auto e = wantArgs(1, "one scene name"); !e.empty()) return e;
    if (!isScene(w[2])) {
      return fmt::format(
          "wait-scene \"{}\" should be Start, MenuScene, Loading, ShipSelect or AllLevels", w[2]);
    }
    out = WaitScene{w[2]};
  } else if (name == "wait-control") {
    if (args == 0) return "\"wait-control\" takes the name of a UI control";
    out = WaitControl{restAfter(line, name)};
  } else if (name == "quit") {
    if (auto e = wantArgs(0, "nothing more"); !e.empty()) return e;
    out = Quit{};
  } else if (name == "screenshot") {
    if (auto e = wantArgs(1, "one file name, ending in .png"); !e.empty()) return e;
    if (std::filesystem::path(w[2]).extension() != ".png") {
      return fmt::format("screenshot file \"{}\" should end in .png", w[2]);
    }
    out = Screenshot{w[2]};
  } else {
    return fmt::format(
        "unknown action \"{}\" (gear, steer, tap, press, key, drag, video, autopilot, "
        "wait-scene, wait-control, quit or screenshot)",
        name);
  }
  return "";
}

}  // namespace

Parsed parse(const std::string& text, const std::string& fileName) {
  Parsed parsed;
  std::istringstream in(text);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    const std::vector<std::string> w = words(line);
    if (w.empty() || w[0][0] == '#') continue;
    auto fail = [&](const std::string& problem) {
      parsed.steps.clear();
      parsed.error = fmt::format("script {} line {}: {}", fileName, lineNumber, problem);
    };
    const auto at = number(w[0]);
    if (!at || *at < 0.0) {
      fail(fmt::format("\"{}\" is not a time in seconds (0 or more)", w[0]));
      return parsed;
    }
    if (w.size() < 2) {
      fail("an action should follow the time");
      return parsed;
    }
    Step step{*at, lineNumber, Tap{}};
    if (std::string problem = readAction(w, line, step.action); !problem.empty()) {
      fail(problem);
      return parsed;
    }
    parsed.steps.push_back(std::move(step));
  }
  std::stable_sort(parsed.steps.begin(), parsed.steps.end(),
                   [](const Step& a, const Step& b) { return a.at < b.at; });
  return parsed;
}

Parsed load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return {{}, fmt::format("script {} cannot be read", file.string())};
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string());
}

}  // namespace app::script
