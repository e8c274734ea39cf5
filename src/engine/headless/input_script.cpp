/*
 * Turns lines of JSON into events and network waits, both keyed by frame, and plays them back.
 * load reads a file and hands its text to parse, which judges each line by itself, so a bad one
 * costs a warning and not the rest of the script. Afterwards feed passes one frame's events to the
 * InputBuilder, and waits_for_network tells whether a wait covers a frame.
 */
#include "engine/headless/input_script.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace zintara::engine {

namespace {

using Kind = ScriptEvent::Kind;

// Picks the table by type and looks the phase up in it. Whatever isn't "touch" is treated as
// mouse, so the caller checks the type first. An unknown phase leaves out untouched.
bool kind_of(const std::string& type, const std::string& phase, Kind& out) {
  static const std::map<std::string, Kind> touch{{"began", Kind::TouchBegan},
                                                 {"moved", Kind::TouchMoved},
                                                 {"ended", Kind::TouchEnded},
                                                 {"canceled", Kind::TouchCanceled},
                                                 {"cancelled", Kind::TouchCanceled}};
  static const std::map<std::string, Kind> mouse{
      {"down", Kind::MouseDown}, {"move", Kind::MouseMove}, {"up", Kind::MouseUp}};
  const auto& table = type == "touch" ? touch : mouse;
  auto it = table.find(phase);
  if (it == table.end()) return false;
  out = it->second;
  return true;
}

// A text field, or "" when it is missing or not a text (a number in its
// place is a bad line, not a reason to stop the run).
std::string text_of(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

InputScript InputScript::parse(const std::string& text) {
  InputScript script;
  std::istringstream in(text);
  std::string line;
  int line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    // Blank lines are skipped without a warning but still counted, so logged numbers match the
    // file. The \r covers files with Windows line ends.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // The false turns exceptions off: broken JSON comes back as a discarded value, tested below.
    auto j = nlohmann::json::parse(line, nullptr, false);
    auto bad = [&](const char* why) {
      spdlog::warn("===== input script line {}: {} (skipped)", line_no, why);
    };
    if (j.is_discarded() || !j.is_object()) {
      bad("not a JSON object");
      continue;
    }
    // Refuses 0, negatives and fractions such as 30.5; the upper limit is checked next, so from
    // there on the frame lies in 1 to kMaxScriptFrame.
    if (!j.contains("frame") || !j["frame"].is_number_integer() ||
        j["frame"].get<long long>() < 1) {
      bad("needs an integer \"frame\" from 1");
      continue;
    }
    if (!j["frame"].is_number_unsigned() || j["frame"].get<std::uint64_t>() > kMaxScriptFrame) {
      spdlog::warn(
          "===== input script line {}: frame {} is past the last frame a script may name, "
          "{} (skipped)",
          line_no, j["frame"].dump(), kMaxScriptFrame);
      continue;
    }
    std::string type = text_of(j, "type");
    const auto frame = j["frame"].get<std::uint64_t>();
    if (type == "wait") {
      if (text_of(j, "until") != "network") {
        bad("a wait needs \"until\": \"network\"");
        continue;
      }
      std::uint64_t count = 1;
      if (j.contains("frames")) {
        if (!j["frames"].is_number_unsigned() || j["frames"].get<std::uint64_t>() < 1) {
          bad("\"frames\" must be an integer from 1");
          continue;
        }
        count = j["frames"].get<std::uint64_t>();
      }
      // Subtracting from the limit avoids overflow, which frame + count could hit with a huge
      // count. From frame 9,999,999 a wait may hold 2 frames at most.
      if (count > kMaxScriptFrame - frame + 1) {
        spdlog::warn(
            "===== input script line {}: the wait reaches past the last frame a script may "
            "name, {} (skipped)",
            line_no, kMaxScriptFrame);
        continue;
      }
      // A new entry starts at 0, so max also handles two waits from the same frame: 600 frames
      // from 40 end at 639, and a second wait of 10 (end 49) leaves that as it is.
      std::uint64_t& last = script.network_waits_[frame];
      last = std::max(last, frame + count - 1);
      continue;
    }
    ScriptEvent e;
    if (type == "key") {
      const std::string key = text_of(j, "key");
      if (key == "back") {
        e.kind = Kind::Back;
      } else if (IsKeyName(key)) {
        e.kind = Kind::Key;
        e.key = key;
      } else {
        bad("unknown key (\"back\", arrows, space, enter, pageup, pagedown, f1-f12, a-z, 0-9)");
        continue;
      }
    } else if (type == "touch" || type == "mouse") {
      if (!kind_of(type, text_of(j, "phase"), e.kind)) {
        bad("unknown phase");
        continue;
      }
      // The fractions win when a line has both pairs.
      if (j.contains("nx") && j.contains("ny") && j["nx"].is_number() && j["ny"].is_number()) {
        e.normalized = true;
        e.position = {j["nx"].get<float>(), j["ny"].get<float>()};
      } else if (j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number()) {
        // A canceled touch may omit its position, since feed passes on just its id.
        e.position = {j["x"].get<float>(), j["y"].get<float>()};
      } else if (e.kind != Kind::TouchCanceled) {
        bad("needs \"x\" and \"y\" (or \"nx\" and \"ny\")");
        continue;
      }
      if (type == "touch") {
        // Checked first because j.value throws on a text; a missing id becomes 0.
        if (j.contains("id") && !j["id"].is_number_integer()) {
          bad("\"id\" must be an integer");
          continue;
        }
        e.id = j.value("id", 0LL);
      }
    } else {
      bad("\"type\" must be touch, mouse, key or wait");
      continue;
    }
    // Events of one frame keep their file order, so a press and release in the same frame replay
    // correctly. The lines themselves need not be sorted by frame.
    script.events_[frame].push_back(e);
  }
  return script;
}

InputScript InputScript::load(const std::string& path) {
  std::ifstream f(path);
  if (!f) {
    spdlog::error("===== input script {} could not be read; running without scripted input", path);
    return {};
  }
  std::stringstream ss;
  ss << f.rdbuf();
  return parse(ss.str());
}

void InputScript::feed(std::uint64_t frame, int screen_w, int screen_h, InputBuilder& input) const {
  auto it = events_.find(frame);
  if (it == events_.end()) return;
  for (const ScriptEvent& e : it->second) {
    // Fractions are scaled at playback, so one script fits different screen sizes: nx 0.5 is 540
    // on a 1080 wide screen.
    Vec2 p = e.normalized ? Vec2{e.position.x * screen_w, e.position.y * screen_h} : e.position;
    switch (e.kind) {
      case Kind::TouchBegan:
        input.finger_down(e.id, p);
        break;
      case Kind::TouchMoved:
        input.finger_move(e.id, p);
        break;
      case Kind::TouchEnded:
        input.finger_up(e.id, p);
        break;
      case Kind::TouchCanceled:
        input.finger_cancel(e.id);
        break;
      case Kind::MouseDown:
        input.mouse_down(p);
        break;
      case Kind::MouseMove:
        input.mouse_move(p);
        break;
      case Kind::MouseUp:
        input.mouse_up(p);
        break;
      case Kind::Back:
        input.back_key();
        break;
      case Kind::Key:
        input.key(e.key);
        break;
    }
  }
}

bool InputScript::waits_for_network(std::uint64_t frame) const {
  // Waits may overlap: any that began at or before the frame may cover it.
  for (auto it = network_waits_.begin(); it != network_waits_.end() && it->first <= frame; ++it)
    if (frame <= it->second) return true;
  return false;
}

std::uint64_t InputScript::last_frame() const {
  // The last key is the latest event, but waits are sorted by start, so each end has to be
  // compared: 40 to 639 outlasts 100 to 109. An empty script gives 0.
  std::uint64_t last = events_.empty() ? 0 : events_.rbegin()->first;
  for (const auto& [first, end] : network_waits_) last = std::max(last, end);
  return last;
}

std::size_t InputScript::event_count() const {
  std::size_t n = 0;
  for (auto& [frame, list] : events_) n += list.size();
  return n;
}

}  // namespace zintara::engine
