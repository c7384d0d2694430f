/*
 * Converts time tracker records to XML text and back through a pugixml document. Each Write builds
 * a declaration and one root element named after the record type, then prints the tree. Each Read
 * has Root() parse the text and check that root, then matches child elements by name: their order
 * is free, unknown ones are skipped and missing ones leave the default. Values are read into a
 * local record that is moved to the caller's only at the end, so a failed Read leaves `out` as it
 * was. Errors carry the path of the offending element.
 */
#include "devtools/tracker/TimeTrackerXml.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>
#include <system_error>

namespace vesk {
namespace {

// These names are used for writing and for matching on reading, so changing one makes files
// already written unreadable or silently drops their entries.
constexpr const char* kInfoName = "TimeTrackerInfo";
constexpr const char* kTaskName = "TimeTrackerTask";
constexpr const char* kSettingsName = "TimeTrackerSettings";
constexpr const char* kDateTimeItem = "dateTime";
// "yyyy-MM-ddTHH:mm:ss.fffffff"
constexpr size_t kDateTimeTextLength = 27;

// ---- writing ----

std::string DateTimeText(const engine::DateTime& value) {
  // The wall time as it is; the offset the round-trip text adds is not ours.
  return value.ToRoundTripText(0).substr(0, kDateTimeTextLength);
}

template <typename Integer>
std::string IntegerText(Integer value) {
  // The longest 64-bit value, -9223372036854775808, takes 20 characters, so 24 are enough.
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

// The special values are spelled here because std::to_chars would write "inf" and "nan", which
// ReadDouble refuses. For finite values it gives the shortest text that reads back to the same
// number, whatever the locale: 5.0 becomes "5".
std::string DoubleText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

void AddValue(pugi::xml_node parent, const char* name, const std::string& text) {
  pugi::xml_node node = parent.append_child(name);
  // An empty text leaves an element without children, which ValueText reads back as an empty
  // string.
  if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str());
}

// Fills a node the caller has made, so a task looks the same as a list entry and as a root
// element.
void WriteTask(pugi::xml_node node, const TimeTrackerTask& task) {
  AddValue(node, "TaskName", task.TaskName);
  AddValue(node, "TimeSpendOnTask", IntegerText(task.TimeSpendOnTask));
}

void WriteTaskList(pugi::xml_node parent, const char* name, const std::vector<TimeTrackerTask>& tasks) {
  // The list element is written even when there are no tasks.
  pugi::xml_node list = parent.append_child(name);
  for (const TimeTrackerTask& task : tasks) WriteTask(list.append_child(kTaskName), task);
}

std::string Text(const pugi::xml_document& document) {
  std::ostringstream out;
  // The encoding must stay the one that Declared() names in the declaration.
  document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

// Adds the declaration before the root, as XML requires it to come first, and returns the root for
// the caller to fill.
pugi::xml_node Declared(pugi::xml_document& document, const char* rootName) {
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  return document.append_child(rootName);
}

// ---- reading ----

// Reads one element's value: the concatenated text of its character-data
// children. An element child inside a value is a fault.
bool ValueText(const pugi::xml_node& node, const std::string& path, std::string& text, std::string& error) {
  // Starts from empty, so when a value element is repeated the later one replaces the earlier
  // instead of being joined to it.
  text.clear();
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      // Text may come in several pieces: "ab<![CDATA[c]]>d" has three children and gives "abcd".
      text += child.value();
    } else if (child.type() == pugi::node_element) {
      error = "The value of " + path + " holds an element.";
      return false;
    }
  }
  return true;
}

// Cuts the four XML white-space characters from both ends, so "\n 42 " gives "42". The result is a
// view into the argument, which must outlive it.
std::string_view Trimmed(std::string_view text) {
  const char* spaces = " \t\r\n";
  const size_t first = text.find_first_not_of(spaces);
  // Text that is blank throughout has no first character to start from; it becomes empty, which
  // the number readers refuse.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

std::string Quoted(std::string_view text) {
  // Enough of a bad value to find it, never the whole of a huge one.
  constexpr size_t kShown = 40;
  // A text of 40 bytes is shown whole; from 41 on, the first 40 are followed by dots.
  return "\"" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...\"" : "\"");
}

// Reads a 32-bit or 64-bit integer, depending on the type of `value`, which is assigned only after
// every check has passed.
template <typename Integer>
bool ReadInteger(const pugi::xml_node& node, const std::string& path, Integer& value, std::string& error) {
  std::string raw;
  if (!ValueText(node, path, raw, error)) return false;
  const std::string_view text = Trimmed(raw);
  Integer parsed{};
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // std::from_chars does not accept a leading plus sign, so it is stepped over.
  if (!text.empty() && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, parsed);
  // `end != last` refuses trailing characters as in "12x", and `ec` reports overflow: "3000000000"
  // fails for a 32-bit index but is fine for a 64-bit total.
  if (text.empty() || ec != std::errc() || end != last) {
    error = "The value of " + path + " is not a " + (sizeof(Integer) == 8 ? "64" : "32") +
            "-bit integer: " + Quoted(raw) + ".";
    return false;
  }
  value = parsed;
  return true;
}

// Takes the three special spellings that DoubleText writes, matched exactly, and otherwise a
// finite decimal number with a dot, with or without an exponent.
bool ReadDouble(const pugi::xml_node& node, const std::string& path, double& value, std::string& error) {
  std::string raw;
  if (!ValueText(node, path, raw, error)) return false;
  const std::string_view text = Trimmed(raw);
  if (text == "INF") {
    value = HUGE_VAL;
    return true;
  }
  if (text == "-INF") {
    value = -HUGE_VAL;
    return true;
  }
  if (text == "NaN") {
    value = std::nan("");
    return true;
  }
  double parsed = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (!text.empty() && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, parsed, std::chars_format::general);
  // from_chars also takes "inf" and "nan" spellings, which the form never has.
  if (text.empty() || ec != std::errc() || end != last || !std::isfinite(parsed)) {
    error = "The value of " + path + " is not a number: " + Quoted(raw) + ".";
    return false;
  }
  value = parsed;
  return true;
}

// Accepts the two words and the digits 1 and 0, as XML Schema does for a boolean. Case matters, so
// "True" is refused.
bool ReadBool(const pugi::xml_node& node, const std::string& path, bool& value, std::string& error) {
  std::string raw;
  if (!ValueText(node, path, raw, error)) return false;
  const std::string_view text = Trimmed(raw);
  if (text == "true" || text == "1") {
    value = true;
  } else if (text == "false" || text == "0") {
    value = false;
  } else {
    error = "The value of " + path + " is not true or false: " + Quoted(raw) + ".";
    return false;
  }
  return true;
}

bool ReadDateTime(const pugi::xml_node& node, const std::string& path, engine::DateTime& value, std::string& error) {
  std::string raw;
  if (!ValueText(node, path, raw, error)) return false;
  engine::DateTime parsed;
  int offsetMinutes = 0;
  // An offset another writer added is dropped: the record holds wall times.
  if (!engine::DateTime::TryParseRoundTrip(Trimmed(raw), parsed, offsetMinutes)) {
    error = "The value of " + path + " is not a date-time: " + Quoted(raw) + ".";
    return false;
  }
  value = parsed;
  return true;
}

// Used for a list entry and for a task that is the root. Elements other than the two fields are
// skipped, and a missing field keeps the value `task` came with.
bool ReadTaskFields(const pugi::xml_node& node, const std::string& path, TimeTrackerTask& task, std::string& error) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string name = child.name();
    if (name == "TaskName") {
      // The name is taken untrimmed, unlike the numbers, because its spaces belong to it.
      if (!ValueText(child, path + "/TaskName", task.TaskName, error)) return false;
    } else if (name == "TimeSpendOnTask") {
      if (!ReadInteger(child, path + "/TimeSpendOnTask", task.TimeSpendOnTask, error)) return false;
    }
  }
  return true;
}

// Appends the list's entries (a repeated list element adds to the list).
bool ReadTaskList(const pugi::xml_node& node, const std::string& path, std::vector<TimeTrackerTask>& tasks,
                  std::string& error) {
  // Visits only children with the entry name; others in the list are passed over.
  for (pugi::xml_node child = node.child(kTaskName); child; child = child.next_sibling(kTaskName)) {
    TimeTrackerTask task;
    // The number in the path is the entry's index in the vector. A bad time in the third task is
    // reported as "TimeTrackerInfo/AllTasks/TimeTrackerTask[2]/TimeSpendOnTask".
    if (!ReadTaskFields(child, path + "/" + kTaskName + "[" + std::to_string(tasks.size()) + "]", task, error)) {
      return false;
    }
    tasks.push_back(std::move(task));
  }
  return true;
}

// Does not limit the length: a list longer than 100 is read whole and cut down by the next
// NewTriggerReceived.
bool ReadDateTimeList(const pugi::xml_node& node, const std::string& path, std::vector<engine::DateTime>& times,
                      std::string& error) {
  for (pugi::xml_node child = node.child(kDateTimeItem); child; child = child.next_sibling(kDateTimeItem)) {
    engine::DateTime time;
    if (!ReadDateTime(child, path + "/" + kDateTimeItem + "[" + std::to_string(times.size()) + "]", time, error)) {
      return false;
    }
    times.push_back(time);
  }
  return true;
}

// Parses `text` and finds its one root element, which must be `rootName`.
bool Root(std::string_view text, const char* rootName, pugi::xml_document& document, pugi::xml_node& root,
          std::string& error) {
  // pugixml never loads external resources nor expands entities of a DTD;
  // the DOCTYPE is parsed only so that a document carrying one is refused.
  // A value made only of spaces is kept (a task may be named so).
  const unsigned flags = (pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single) & ~pugi::parse_pi;
  // load_buffer works on its own copy of the text. `root` is a handle into `document`, so the
  // caller's document must live as long as the nodes are used.
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), flags, pugi::encoding_auto);
  if (!parsed) {
    error = std::string("The time tracker text is no XML: ") + parsed.description() + " at offset " +
            std::to_string(parsed.offset) + ".";
    return false;
  }
  int elements = 0;
  // Goes through all top-level nodes rather than stopping at the first element, so that a second
  // root is noticed.
  for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_doctype) {
      error = "The time tracker text carries a DTD, which is refused.";
      return false;
    }
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      error = "The time tracker text has text outside its root element.";
      return false;
    }
    // The count rises for each element, but `root` is set only at the first.
    if (node.type() == pugi::node_element && elements++ == 0) root = node;
  }
  if (elements != 1) {
    error = elements == 0 ? "The time tracker text has no root element."
                          : "The time tracker text has more than one root element.";
    return false;
  }
  // An exact, case-sensitive match, so a settings or task text is not taken for an empty
  // TimeTrackerInfo.
  if (std::strcmp(root.name(), rootName) != 0) {
    error = std::string("The time tracker text is not a ") + rootName + " record (its root element is " +
            Quoted(root.name()) + ").";
    return false;
  }
  return true;
}

}  // namespace

// The children are written in the order in which the class declares its stored fields. Clock and
// culture are left out, so a reader has to supply them.
std::string TimeTrackerXml::Write(const TimeTrackerInfo& info) {
  pugi::xml_document document;
  pugi::xml_node root = Declared(document, kInfoName);
  AddValue(root, "LastTrigger", DateTimeText(info.LastTrigger));
  AddValue(root, "StopWatchStart", DateTimeText(info.StopWatchStart));
  AddValue(root, "CurrentTaskIndex", IntegerText(info.CurrentTaskIndex));
  WriteTaskList(root, "AllTasks", info.AllTasks);
  WriteTaskList(root, "DailyTasks", info.DailyTasks);
  AddValue(root, "CurrentDailyTaskIndex", IntegerText(info.CurrentDailyTaskIndex));
  pugi::xml_node triggers = root.append_child("Last100Triggers");
  // Each trigger becomes its own "dateTime" element, oldest first as in the vector.
  for (const engine::DateTime& trigger : info.Last100Triggers) AddValue(triggers, kDateTimeItem, DateTimeText(trigger));
  AddValue(root, "StopWatchRunning", info.StopWatchRunning ? "true" : "false");
  AddValue(root, "TotalTimeSpendOnProject", IntegerText(info.TotalTimeSpendOnProject));
  return Text(document);
}

std::string TimeTrackerXml::Write(const TimeTrackerTask& task) {
  pugi::xml_document document;
  WriteTask(Declared(document, kTaskName), task);
  return Text(document);
}

std::string TimeTrackerXml::Write(const TimeTrackerSettings& settings) {
  pugi::xml_document document;
  pugi::xml_node root = Declared(document, kSettingsName);
  AddValue(root, "MaximumMinutesBetweenTriggers", DoubleText(settings.MaximumMinutesBetweenTriggers));
  return Text(document);
}

bool TimeTrackerXml::Read(std::string_view text, TimeTrackerInfo& out, std::string& error) {
  pugi::xml_document document;
  pugi::xml_node root;
  if (!Root(text, kInfoName, document, root, error)) return false;
  // Takes over the clock and culture of `out`, which the text does not hold; otherwise the move at
  // the end would replace them.
  TimeTrackerInfo info(out.Clock(), out.Culture());
  const std::string path = kInfoName;
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string name = child.name();
    const std::string at = path + "/" + name;
    // Stays true for a name matched by no branch, which is how unknown elements are skipped.
    bool ok = true;
    if (name == "LastTrigger") {
      ok = ReadDateTime(child, at, info.LastTrigger, error);
    } else if (name == "StopWatchStart") {
      ok = ReadDateTime(child, at, info.StopWatchStart, error);
    } else if (name == "CurrentTaskIndex") {
      // The index is not compared with the list, which may come later in the text. One that does
      // not fit is set to 0 when CurrentTask() is called.
      ok = ReadInteger(child, at, info.CurrentTaskIndex, error);
    } else if (name == "AllTasks") {
      ok = ReadTaskList(child, at, info.AllTasks, error);
    } else if (name == "DailyTasks") {
      ok = ReadTaskList(child, at, info.DailyTasks, error);
    } else if (name == "CurrentDailyTaskIndex") {
      ok = ReadInteger(child, at, info.CurrentDailyTaskIndex, error);
    } else if (name == "Last100Triggers") {
      ok = ReadDateTimeList(child, at, info.Last100Triggers, error);
    } else if (name == "StopWatchRunning") {
      ok = ReadBool(child, at, info.StopWatchRunning, error);
    } else if (name == "TotalTimeSpendOnProject") {
      ok = ReadInteger(child, at, info.TotalTimeSpendOnProject, error);
    }
    // Stops at the first bad value, whose reader has already filled in `error`.
    if (!ok) return false;
  }
  out = std::move(info);
  return true;
}

bool TimeTrackerXml::Read(std::string_view text, TimeTrackerTask& out, std::string& error) {
  pugi::xml_document document;
  pugi::xml_node root;
  if (!Root(text, kTaskName, document, root, error)) return false;
  TimeTrackerTask task;
  // The task's fields sit directly under the root, so the root goes to the same reader as a list
  // entry.
  if (!ReadTaskFields(root, kTaskName, task, error)) return false;
  out = std::move(task);
  return true;
}

bool TimeTrackerXml::Read(std::string_view text, TimeTrackerSettings& out, std::string& error) {
  pugi::xml_document document;
  pugi::xml_node root;
  if (!Root(text, kSettingsName, document, root, error)) return false;
  TimeTrackerSettings settings;
  // If the element is missing, the default of 5 minutes stays; if it is repeated, the last one
  // counts, though every one must be readable.
  for (pugi::xml_node child = root.child("MaximumMinutesBetweenTriggers"); child;
       child = child.next_sibling("MaximumMinutesBetweenTriggers")) {
    if (!ReadDouble(child, std::string(kSettingsName) + "/MaximumMinutesBetweenTriggers",
                    settings.MaximumMinutesBetweenTriggers, error)) {
      return false;
    }
  }
  out = settings;
  return true;
}

}  // namespace vesk
