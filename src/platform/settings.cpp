#include "platform/settings.h"

#include <charconv>

namespace vl {

int Settings::GetInt(std::string_view key, int fallback) {
  const std::optional<std::string> text = Get(key);
  if (!text) return fallback;
  int value = 0;
  const char* end = text->data() + text->size();
  auto [p, ec] = std::from_chars(text->data(), end, value);
  return ec == std::errc() && p == end ? value : fallback;
}

std::optional<std::string> MemorySettings::Get(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemorySettings::Set(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  return true;
}

bool MemorySettings::Remove(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  return true;
}

namespace {
std::string RecentKey(int i) { return "Recent File List/File" + std::to_string(i); }
}  // namespace

std::vector<std::string> SettingsRecentFiles::Load() {
  std::vector<std::string> files;
  for (int i = 1; i <= kCount; ++i)
    if (auto f = settings_.Get(RecentKey(i)); f && !f->empty()) files.push_back(*f);
  return files;
}

bool SettingsRecentFiles::Save(const std::vector<std::string>& files) {
  bool ok = true;
  for (int i = 1; i <= kCount; ++i) {
    const size_t k = static_cast<size_t>(i - 1);
    // Stop at the first failure: the settings tell the user once, not once per entry.
    ok = k < files.size() ? settings_.Set(RecentKey(i), files[k]) : settings_.Remove(RecentKey(i));
    if (!ok) break;
  }
  return ok;
}

}  // namespace vl
