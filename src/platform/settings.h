// Kept settings: short texts under keys such as "class/server" or "display/scheme". Every value
// the program keeps between runs goes through this one interface: QSettings on the desktop, the
// browser's storage in the page, memory under --script (a script starts from the defaults).
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace vl {

class Settings {
 public:
  virtual ~Settings() = default;
  // The value kept under key, or nothing.
  virtual std::optional<std::string> Get(std::string_view key) = 0;
  // Keeps value under key; false when it could not be kept.
  virtual bool Set(std::string_view key, std::string_view value) = 0;
  // Forgets key; false when that could not be kept.
  virtual bool Remove(std::string_view key) = 0;

  // The value as an integer, or fallback when it is missing or not a whole number.
  int GetInt(std::string_view key, int fallback);
  bool SetInt(std::string_view key, int value) { return Set(key, std::to_string(value)); }
};

class MemorySettings final : public Settings {
 public:
  std::optional<std::string> Get(std::string_view key) override;
  bool Set(std::string_view key, std::string_view value) override;
  bool Remove(std::string_view key) override;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

// The four-entry recent-file list, kept as "Recent File List/File1" … "File4".
class SettingsRecentFiles final : public RecentFiles {
 public:
  static constexpr int kCount = 4;
  explicit SettingsRecentFiles(Settings& settings) : settings_(settings) {}
  std::vector<std::string> Load() override;
  bool Save(const std::vector<std::string>& files) override;

 private:
  Settings& settings_;
};

}  // namespace vl
