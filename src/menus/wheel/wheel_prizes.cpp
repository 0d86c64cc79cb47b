// Reading the prize table with the data files' checked reader.
#include "menus/wheel/wheel_prizes.h"

#include "widgets/json_reader.h"

namespace menus {

namespace {

using FortuneWheel::RewardEnum;

RewardEnum readCategory(const widgets::JsonReader& value) {
  static constexpr std::pair<std::string_view, RewardEnum> kNames[] = {
      {"None", RewardEnum::None},     {"Gold", RewardEnum::Gold}, {"Life", RewardEnum::Life},
      {"Energy", RewardEnum::Energy}, {"Gem1", RewardEnum::Gem1}, {"Gem2", RewardEnum::Gem2},
      {"Gem3", RewardEnum::Gem3},     {"Gem4", RewardEnum::Gem4}, {"Money", RewardEnum::Money},
  };
  const std::string name =
      value.oneOf({"None", "Gold", "Life", "Energy", "Gem1", "Gem2", "Gem3", "Gem4", "Money"});
  for (const auto& [text, category] : kNames) {
    if (text == name) return category;
  }
  return RewardEnum::None;
}

FortuneWheel::PieceFeatures readPiece(const widgets::JsonReader& piece) {
  FortuneWheel::PieceFeatures prize;
  prize.rewardCategory = readCategory(piece["category"]);
  const int limit = prize.rewardCategory == RewardEnum::Money ? kMaxSatsPrize : 1000000;
  prize.rewardAmount = piece["amount"].integer(0, limit);
  prize.rewardChance = piece["chance"].integer(0, 100);
  const platform::Vector3 colour = piece["colour"].colour();
  prize.backgroundColor = {colour, 1.0f};
  if (const auto sprite = piece.optional("sprite")) prize.backgroundSprite = sprite->string();
  prize.confetiIcon = piece["confetti"].string();
  return prize;
}

}  // namespace

std::variant<WheelPrizes, std::string> loadWheelPrizes(const std::filesystem::path& folder) {
  try {
    const std::string file = (folder / "wheel_prizes.json").string();
    const nlohmann::json document = widgets::readJsonFile(file);
    const widgets::JsonReader root(document, file);
    WheelPrizes prizes;
    prizes.turnCost = root["turnCost"].integer(0, 1000000);
    prizes.controlResultReward = root["controlResultReward"].boolean();
    prizes.useCustomBackgrounds = root["useCustomBackgrounds"].boolean();
    const auto pieces = root["pieces"].items(8);
    if (pieces.size() != 8) root["pieces"].fail("should hold exactly 8 prizes");
    for (const auto& piece : pieces) prizes.pieces.push_back(readPiece(piece));
    for (const auto& icon : root["categoryIcons"].items()) {
      prizes.icons.push_back({readCategory(icon["category"]), icon["icon"].string()});
    }
    return prizes;
  } catch (const widgets::DataError& e) {
    return std::string(e.what());
  }
}

}  // namespace menus
