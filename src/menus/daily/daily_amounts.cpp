// Reading the daily amounts with the data files' checked reader.
#include "menus/daily/daily_amounts.h"

#include "widgets/json_reader.h"

namespace menus {

std::variant<DailyAmounts, std::string> loadDailyAmounts(const std::filesystem::path& folder) {
  try {
    const std::string file = (folder / "daily_rewards.json").string();
    const nlohmann::json document = widgets::readJsonFile(file);
    const widgets::JsonReader root(document, file);
    const auto items = root["amounts"].items(7);
    if (items.size() != 7) root["amounts"].fail("should hold exactly 7 amounts");
    DailyAmounts amounts{};
    for (std::size_t i = 0; i < amounts.size(); ++i) amounts[i] = items[i].integer(1, 1000000);
    return amounts;
  } catch (const widgets::DataError& e) {
    return std::string(e.what());
  }
}

}  // namespace menus
