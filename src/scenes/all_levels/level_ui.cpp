// Laying out the level's UI on a 1280x720 reference canvas that keeps its shape from 4:3 to 20:9.
#include "scenes/all_levels/level_ui.h"

#include "level/GearSystem.h"
#include "level/ResetValue.h"
#include "level/SteeringWheel.h"
#include "platform/ui/canvas.h"
#include "presentation/Helppage.h"
#include "presentation/InfoPlayerSuggest.h"
#include "presentation/LevelCompletePage.h"
#include "presentation/LevelControlKeys.h"
#include "presentation/LevelFailPage.h"
#include "presentation/OnStartText.h"
#include "presentation/TaskDisplayer.h"
#include "presentation/rear_view.h"
#include "widgets/elements.h"
#include "widgets/safe_area.h"
#include "widgets/theme.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Ref;
using platform::Text;
using platform::Vector2;
using platform::Vector4;
namespace safe_area = widgets::safe_area;
using widgets::addImage;
using widgets::makeElement;
using widgets::makeGroup;
using widgets::makeLabel;
using widgets::makePanel;
using widgets::theme::kBlue;
using widgets::theme::kBody;
using widgets::theme::kBottom;
using widgets::theme::kBottomLeft;
using widgets::theme::kBottomRight;
using widgets::theme::kCard;
using widgets::theme::kCentre;
using widgets::theme::kDim;
using widgets::theme::kGold;
using widgets::theme::kGreen;
using widgets::theme::kPale;
using widgets::theme::kSmall;
using widgets::theme::kTitle;
using widgets::theme::kTop;
using widgets::theme::kTopLeft;
using widgets::theme::kTopRight;

const Vector2 kLeverPosition{-120.0f, 230.0f};  // from the bottom right corner
const Vector2 kLeverSize{120.0f, 360.0f};
const Vector2 kHandleSize{110.0f, 70.0f};
const Vector2 kCornerButton{100.0f, 100.0f};
const Vector2 kPageButton{170.0f, 80.0f};
const Vector2 kRearView{300.0f, 160.0f};
// The task board hangs from its top edge; at rest it sits just above the screen, shown just
// under the task band.
constexpr float kBoardHeight = 150.0f;

const Vector4 kCardEdge{0.45f, 0.7f, 0.95f, 0.9f};
const Vector4 kRow{1.0f, 1.0f, 1.0f, 0.08f};
const Vector4 kWin{0.45f, 0.95f, 0.5f, 1.0f};
const Vector4 kLoss{1.0f, 0.45f, 0.38f, 1.0f};
const Vector4 kBubble{1.0f, 1.0f, 1.0f, 0.92f};
const Vector4 kBubbleText{0.08f, 0.12f, 0.2f, 1.0f};
const Vector4 kHand{1.0f, 1.0f, 1.0f, 0.85f};

HoldToRepeat& makeHoldButton(const char* name, GameObject& parent, Vector2 position,
                             const char* sprite) {
  GameObject& button = makeElement(name, parent, kBottomLeft, position, {160.0f, 160.0f});
  addImage(button, sprite);
  return button.addComponent<HoldToRepeat>();
}

platform::Button& makeButton(const char* name, GameObject& parent, Vector2 anchor, Vector2 position,
                             Vector2 size, const char* sprite, const char* caption,
                             Vector4 colour = {1.0f, 1.0f, 1.0f, 1.0f}) {
  GameObject& element = makeElement(name, parent, anchor, position, size);
  addImage(element, sprite, colour);
  if (*caption) makeLabel("Label", element, kCentre, {0.0f, 0.0f}, size, caption, kSmall);
  return element.addComponent<platform::Button>();
}

Text& colour(Text& label, Vector4 rgba) {
  label.color = rgba;
  return label;
}

// A card in the middle of the screen over a dimmed game; the backdrop takes the taps meant for
// the game below.
GameObject& makeCard(const char* name, GameObject& canvas, Vector2 size) {
  GameObject& page = makePanel(name, canvas, kDim);
  GameObject& card = makeElement("Card", page, kCentre, {0.0f, 0.0f}, size);
  addImage(card, "panel", kCard);
  addImage(makeElement("Edge", card, kCentre, {0.0f, 0.0f}, size), "frame", kCardEdge)
      .raycastTarget = false;
  return card;
}

// A figure row: its name on the left, its value on the right; returns the row and the value.
struct FigureRow {
  GameObject* row;
  Text* value;
};

FigureRow makeFigureRow(const char* name, GameObject& card, float y, const char* caption) {
  GameObject& row = makeElement(name, card, kCentre, {0.0f, y}, {580.0f, 54.0f});
  addImage(row, "button", kRow).raycastTarget = false;
  Text& label =
      makeLabel("Name", row, kCentre, {-20.0f, 0.0f}, {500.0f, 54.0f}, caption, kBody * 0.9f);
  label.align = Text::Align::Left;
  colour(label, kPale);
  Text& value =
      makeLabel(std::string(name) + "_V", row, kCentre, {20.0f, 0.0f}, {500.0f, 54.0f}, "", kBody);
  value.align = Text::Align::Right;
  value.bold = true;
  colour(value, kGold);
  return {&row, &value};
}

// Positions run from full ahead at the top of the track to reverse at the bottom.
void buildGearLever(GameObject& controls, GameObject& backWindow,
                    presentation::LevelControlKeys& keys, level::LevelState& state) {
  GameObject& lever = makeElement("GearBox", controls, kBottomRight, kLeverPosition, kLeverSize);
  lever.setTag("GearBox");
  addImage(lever, "panel", kCard);
  addImage(makeElement("Edge", lever, kCentre, {0.0f, 0.0f}, kLeverSize), "frame", kCardEdge)
      .raycastTarget = false;
  auto& slider = lever.addComponent<platform::Slider>();
  slider.direction = platform::Slider::Direction::BottomToTop;
  slider.minValue = 3.0f;
  slider.maxValue = 0.0f;
  slider.wholeNumbers = true;
  slider.setValue(2.0f);
  const auto heightOf = [](float normalized) {
    return (normalized - 0.5f) * (kLeverSize.y - kHandleSize.y);
  };
  // The positions' names beside the track, from full ahead at the top.
  const char* const positions[] = {"FULL", "SLOW", "STOP", "REV"};
  for (int gear = 0; gear < 4; ++gear) {
    const float y = heightOf(static_cast<float>(3 - gear) / 3.0f);
    Text& name = makeLabel(positions[gear], lever, kCentre, {-115.0f, y}, {90.0f, 40.0f},
                           positions[gear], kSmall * 0.75f);
    name.align = Text::Align::Right;
    colour(name, kPale).bold = true;
  }
  GameObject& handle = makeElement("Handle", lever, kCentre, {0.0f, 0.0f}, kHandleSize);
  addImage(handle, "button", kGold).raycastTarget = false;
  auto* handleRect = handle.getComponent<platform::RectTransform>();
  auto placeHandle = [&slider, handleRect, heightOf](float) {
    handleRect->anchoredPosition.y = heightOf(slider.normalizedValue());
  };
  slider.onValueChanged.addListener(placeHandle);
  placeHandle(slider.value());
  auto& gears = lever.addComponent<level::GearSystem>(state);
  gears.gearSlider = &slider;
  gears.BackWindow = &backWindow;
  lever.addComponent<level::ResetValue>(state);
  keys.gearLever = &slider;
}

void buildControls(GameObject& canvas, LevelUi& ui, presentation::LevelControlKeys& keys,
                   level::LevelState& state) {
  GameObject& controls = makeGroup("Controls_UI", canvas);
  ui.controls = &controls;
  ui.left = &makeHoldButton(kLeftButton, controls, {120.0f, 120.0f}, "arrow_left");
  ui.right = &makeHoldButton(kRightButton, controls, {310.0f, 120.0f}, "arrow_right");
  keys.leftButton = ui.left;
  keys.rightButton = ui.right;
  GameObject& wheel =
      makeElement("SteeringWheel", controls, kBottom, {0.0f, 130.0f}, {200.0f, 200.0f});
  wheel.setTag("Steer");
  addImage(wheel, "wheel");
  wheel.addComponent<level::SteeringWheel>().UI_Element = &wheel;
  ui.steering = {&ui.left->gameObject(), &ui.right->gameObject(), &wheel};
  ui.pauseButton =
      &makeButton(kPauseButton, controls, kTopRight, {-70.0f, -70.0f}, kCornerButton, "pause", "");
  keys.pauseButton = ui.pauseButton;
  ui.cameraButton = &makeButton(kCameraButton, controls, kTopRight, {-190.0f, -70.0f},
                                kCornerButton, "camera", "");
  keys.cameraButton = ui.cameraButton;
  // Under the mini-map, clear of the task band and of the board that slides in below it.
  GameObject& backWindow = makeElement(
      "BackWindow", controls, kTopLeft,
      {safe_area::kMapMargin + 0.5f * kRearView.x, -(safe_area::kUnderMap + 0.5f * kRearView.y)},
      kRearView);
  addImage(backWindow, "frame").raycastTarget = false;
  backWindow.addComponent<presentation::RearViewWindow>();
  buildGearLever(controls, backWindow, keys, state);
}

// The board's local heights are measured from a rail hung below the top edge, so they place it
// the same way on every screen shape: hidden, its lower edge is at the top of the screen; shown,
// its upper edge is under the task band.
presentation::TaskDisplayer& buildTaskBoard(GameObject& task, level::LevelState& state) {
  constexpr float kRailY = kBoardHeight - presentation::TaskDisplayer::kHiddenY;
  static_assert(kRailY + presentation::TaskDisplayer::kShownY <= -safe_area::kTaskBandDepth,
                "the shown board must clear the task band");
  const Vector2 size{safe_area::kTaskBandWidth, kBoardHeight};
  GameObject& rail = makeElement("BoardRail", task, kTop, {0.0f, kRailY}, {0.0f, 0.0f});
  GameObject& board =
      makeElement("Board", rail, kCentre, {0.0f, presentation::TaskDisplayer::kHiddenY}, size);
  board.getComponent<platform::RectTransform>()->pivot = {0.5f, 1.0f};
  addImage(board, "panel", kCard);
  addImage(makeElement("Edge", board, kCentre, {0.0f, 0.0f}, size), "frame", kCardEdge)
      .raycastTarget = false;
  colour(
      makeLabel("BoardTitle", board, kCentre, {0.0f, 40.0f}, {700.0f, 46.0f}, "YOUR TASK", kBody),
      kGold)
      .bold = true;
  Text& line = makeLabel("BoardTask", board, kCentre, {0.0f, -22.0f}, {700.0f, 80.0f}, "", kSmall);
  auto& displayer = task.addComponent<presentation::TaskDisplayer>(state);
  displayer.Board = &board;
  displayer.BoardTask = &line;
  return displayer;
}

void buildTaskDisplay(GameObject& canvas, LevelUi& ui, level::LevelState& state) {
  GameObject& task = makeGroup("TaskDisplay_UI", canvas);
  ui.taskDisplay = &task;
  // A dark band keeps the white and gold lines readable over a bright sky.
  addImage(makeElement("TaskBand", task, kTop, {0.0f, -0.5f * safe_area::kTaskBandDepth},
                       {safe_area::kTaskBandWidth, safe_area::kTaskBandDepth}),
           "panel", {0.0f, 0.0f, 0.0f, 0.35f})
      .raycastTarget = false;
  ui.taskLine = &makeLabel("TaskTest", task, kTop, {0.0f, -36.0f},
                           {safe_area::kTaskBandWidth - 20.0f, 56.0f}, "", kBody);
  ui.taskLine->bold = true;
  addImage(makeElement("StarIcon", task, kTop, {-110.0f, -88.0f}, {40.0f, 40.0f}), "star", kGold)
      .raycastTarget = false;
  ui.starCounter =
      &makeLabel("TargetText", task, kTop, {30.0f, -88.0f}, {240.0f, 46.0f}, "", kBody);
  colour(*ui.starCounter, kGold);
  platform::Button& show = makeButton(kTaskButton, task, kTopRight, {-130.0f, -170.0f},
                                      {140.0f, 70.0f}, "button", "TASK", kBlue);
  const Ref<presentation::TaskDisplayer> board(buildTaskBoard(task, state));
  show.onClick.addListener([board] {
    if (presentation::TaskDisplayer* b = board.get()) b->ShowPanel();
  });
}

// Who is speaking: a coloured disc with a face drawn over it in layers.
struct SpeakerLook {
  Vector4 disc;
  Vector4 clothes;
  Vector4 skin;
  const char* headwear;  // a portrait sprite
  Vector4 headwearColour;
  const char* extra;  // a second item over the face, or ""
  Vector4 extraColour;
};

const SpeakerLook kAgent{{0.85f, 0.45f, 0.2f, 1.0f},  {0.95f, 0.95f, 0.95f, 1.0f},
                         {0.93f, 0.76f, 0.62f, 1.0f}, "portrait_hair",
                         {0.36f, 0.2f, 0.1f, 1.0f},   "portrait_headset",
                         {0.15f, 0.15f, 0.18f, 1.0f}};
const SpeakerLook kDriver{{0.2f, 0.55f, 0.85f, 1.0f},
                          {0.1f, 0.16f, 0.34f, 1.0f},
                          {0.78f, 0.56f, 0.4f, 1.0f},
                          "portrait_cap",
                          {0.1f, 0.16f, 0.34f, 1.0f},
                          "",
                          {}};
const Vector4 kFeatures{0.12f, 0.08f, 0.06f, 1.0f};
const Vector2 kPortraitSize{110.0f, 110.0f};

void addPortraitLayer(GameObject& portrait, const char* sprite, Vector4 colour) {
  addImage(makeElement(sprite, portrait, kCentre, {0.0f, 0.0f}, kPortraitSize), sprite, colour)
      .raycastTarget = false;
}

// A portrait and a speech bubble beside it, on the side `bubbleSide` says.
void buildSpeaker(GameObject& dialogue, const char* picture, const char* textName, Vector2 anchor,
                  Vector2 portraitAt, float bubbleSide, const SpeakerLook& look) {
  GameObject& portrait = makeElement(picture, dialogue, anchor, portraitAt, kPortraitSize);
  addImage(portrait, "circle", look.disc).raycastTarget = false;
  addPortraitLayer(portrait, "portrait_body", look.clothes);
  addPortraitLayer(portrait, "portrait_head", look.skin);
  addPortraitLayer(portrait, "portrait_face", kFeatures);
  addPortraitLayer(portrait, look.headwear, look.headwearColour);
  if (*look.extra) addPortraitLayer(portrait, look.extra, look.extraColour);
  addImage(makeElement("Rim", portrait, kCentre, {0.0f, 0.0f}, kPortraitSize), "ring", kBubble)
      .raycastTarget = false;
  GameObject& bubble =
      makeElement("Bubble", portrait, kCentre, {bubbleSide * 280.0f, 0.0f}, {420.0f, 110.0f});
  addImage(bubble, "panel", kBubble).raycastTarget = false;
  colour(makeLabel(textName, bubble, kCentre, {0.0f, 0.0f}, {390.0f, 100.0f}, "", kSmall),
         kBubbleText);
}

// Both speakers on the left, clear of the lever and the buttons on the right.
void buildDialogue(GameObject& canvas, const presentation::Helppage& help) {
  GameObject& dialogue = makeGroup("Dialogue", canvas);
  buildSpeaker(dialogue, "AgentPic", "Agent_Text", kTopLeft, {310.0f, -190.0f}, 1.0f, kAgent);
  buildSpeaker(dialogue, "DriverPic", "Driver_Text", kTopLeft, {310.0f, -320.0f}, 1.0f, kDriver);
  auto& talk = dialogue.addComponent<presentation::InfoPlayerSuggest>();
  talk.yieldTo = help.WarningSet;
}

GameObject& makeHand(const char* name, GameObject& parent, Vector2 anchor, Vector2 position) {
  GameObject& hand = makeElement(name, parent, anchor, position, {70.0f, 70.0f});
  addImage(hand, "circle", kHand).raycastTarget = false;
  addImage(makeElement("Ring", hand, kCentre, {0.0f, 0.0f}, {110.0f, 110.0f}), "ring", kHand)
      .raycastTarget = false;
  return hand;
}

// The prompt covers the middle of the screen, where a tap anywhere near the centre lands.
presentation::Helppage& buildHelpPage(GameObject& canvas, presentation::LevelControlKeys& keys,
                                      level::LevelState& state) {
  GameObject& page = makeGroup("HelpPage", canvas);
  GameObject& prompt = makeElement(kHelpPrompt, page, kCentre, {0.0f, -40.0f}, {760.0f, 190.0f});
  addImage(prompt, "panel", kCard);
  addImage(makeElement("Edge", prompt, kCentre, {0.0f, 0.0f}, {760.0f, 190.0f}), "frame", kGold)
      .raycastTarget = false;
  Text& text = makeLabel("MaterInst", prompt, kCentre, {0.0f, 20.0f}, {700.0f, 120.0f}, "", kBody);
  colour(makeLabel("Hint", prompt, kCentre, {0.0f, -62.0f}, {700.0f, 40.0f}, "Tap to continue",
                   kSmall * 0.8f),
         kPale);
  auto& help = page.addComponent<presentation::Helppage>(state);
  auto& tap = prompt.addComponent<platform::Button>();
  tap.onClick.addListener([&help] { help.On_Touch_Normal(); });
  keys.prompts.emplace_back(&tap);
  GameObject& leverFrame =
      makeElement("LeverFrame", page, kBottomRight, kLeverPosition, {0.0f, 0.0f});
  GameObject& dragFrame = makeElement("DragFrame", page, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f});
  help.WarningSet = &prompt;
  help.MaterInst = &text;
  help.LeverFrame = &leverFrame;
  help.DragFrame = &dragFrame;
  help.Hand_Slid = &makeHand("Hand_Slid", leverFrame, kCentre, {0.0f, -100.0f});
  help.Hand_Ster = &makeHand("Hand_Ster", page, kBottomLeft, {215.0f, 120.0f});
  return help;
}

void buildFailPage(GameObject& canvas, LevelUi& ui, level::LevelState& state) {
  GameObject& card = makeCard("LevelFail_UI", canvas, {760.0f, 540.0f});
  ui.levelFail = &card.transform().parent()->gameObject();
  Text& title = colour(makeLabel("FailTitle", card, kCentre, {0.0f, 200.0f}, {700.0f, 80.0f},
                                 "LEVEL FAILED", kTitle),
                       kLoss);
  title.bold = true;
  Text& reason = makeLabel(kFailReasonLabel, card, kCentre, {0.0f, 115.0f}, {700.0f, 60.0f},
                           kFailPageText, kBody);
  Text& caption = colour(
      makeLabel("Caption", card, kCentre, {0.0f, 55.0f}, {700.0f, 50.0f}, "", kSmall), kPale);
  const FigureRow total = makeFigureRow("FailScore", card, -40.0f, "Total Score");
  platform::Button& home = makeButton(kFailHomeButton, card, kCentre, {-120.0f, -190.0f},
                                      kPageButton, "button", "Home", kBlue);
  platform::Button& replay = makeButton(kFailReplayButton, card, kCentre, {120.0f, -190.0f},
                                        kPageButton, "button", "Replay", kGreen);
  ui.homeButtons.push_back(&home);
  ui.replayButtons.push_back(&replay);

  auto& page = ui.levelFail->addComponent<presentation::LevelFailPage>(state);
  ui.failPage = &page;
  page.TotalScore_V = total.value;
  page.MatterReason = &reason;
  page.Panel_Tit = {&title.gameObject(), &reason.gameObject(), &caption.gameObject()};
  page.Score_value = {total.row};
  page.Btns = {&home.gameObject(), &replay.gameObject()};
  auto& typed = caption.gameObject().addComponent<presentation::OnStartText>(state);
  typed.label = &caption;
  typed.mytext = kFailCaption;
  // Typing starts once the caption has popped in.
  typed.Startdelay = 1.5f;
}

void buildCompletePage(GameObject& canvas, LevelUi& ui, level::LevelState& state) {
  GameObject& card = makeCard("LevelComplete_UI", canvas, {760.0f, 590.0f});
  ui.levelComplete = &card.transform().parent()->gameObject();
  Text& title = colour(makeLabel("CompleteTitle", card, kCentre, {0.0f, 240.0f}, {700.0f, 80.0f},
                                 "LEVEL COMPLETE", kTitle),
                       kWin);
  title.bold = true;
  Text& subtitle = colour(makeLabel("Subtitle", card, kCentre, {0.0f, 185.0f}, {700.0f, 44.0f},
                                    "Passengers delivered!", kSmall),
                          kPale);
  const FigureRow level = makeFigureRow("LevelScore", card, 130.0f, "Level Score");
  const FigureRow bonus = makeFigureRow("BonusScore", card, 75.0f, "Bonus");
  const FigureRow total = makeFigureRow("TotalScore", card, 20.0f, "Total Score");
  const FigureRow added = makeFigureRow("AddedCash", card, -35.0f, "Coins Earned");
  const FigureRow avail = makeFigureRow("CashAvail", card, -90.0f, "Coins");
  const FigureRow sat = makeFigureRow("SatEarned", card, -145.0f, "Sats Earned");
  platform::Button& home = makeButton(kCompleteHomeButton, card, kCentre, {-270.0f, -230.0f},
                                      kPageButton, "button", "Home", kBlue);
  platform::Button& replay = makeButton(kReplayButton, card, kCentre, {-90.0f, -230.0f},
                                        kPageButton, "button", "Replay", kBlue);
  platform::Button& more = makeButton(kMoreGamesButton, card, kCentre, {90.0f, -230.0f},
                                      kPageButton, "button", "More Games", kBlue);
  platform::Button& next = makeButton(kNextButton, card, kCentre, {270.0f, -230.0f}, kPageButton,
                                      "button", "Next", kGreen);
  ui.homeButtons.push_back(&home);
  ui.replayButtons.push_back(&replay);
  ui.nextButton = &next;

  auto& page = ui.levelComplete->addComponent<presentation::LevelCompletePage>(state);
  ui.completePage = &page;
  page.LevelScore_V = level.value;
  page.BonusScore_V = bonus.value;
  page.TotalScore_V = total.value;
  page.Added_Cash = added.value;
  page.Cash_Avail = avail.value;
  page.Sat_Earned = sat.value;
  page.Panel_Tit = {&title.gameObject(), &subtitle.gameObject()};
  page.Score_value = {level.row, bonus.row, total.row, added.row, avail.row, sat.row};
  page.Btns = {&home.gameObject(), &replay.gameObject(), &more.gameObject(), &next.gameObject()};
  more.onClick.addListener([&page] { page.mg(); });
}

GameObject& buildPopUp(const char* name, const char* text, GameObject& canvas) {
  GameObject& popUp = makeElement(name, canvas, kCentre, {0.0f, 0.0f}, {560.0f, 320.0f});
  addImage(popUp, "panel", kCard);
  makeLabel("Text", popUp, kCentre, {0.0f, 0.0f}, {500.0f, 200.0f}, text, kBody);
  return popUp;
}

void buildPages(GameObject& canvas, LevelUi& ui, presentation::LevelControlKeys& keys,
                level::LevelState& state) {
  buildFailPage(canvas, ui, state);
  buildCompletePage(canvas, ui, state);
  GameObject& pause = makeCard("Pause_UI", canvas, {520.0f, 420.0f});
  ui.pause = &pause.transform().parent()->gameObject();
  colour(makeLabel("PauseTitle", pause, kCentre, {0.0f, 120.0f}, {480.0f, 80.0f}, "PAUSED", kTitle),
         kGold)
      .bold = true;
  ui.resumeButton = &makeButton(kResumeButton, pause, kCentre, {0.0f, 0.0f}, {280.0f, 90.0f},
                                "button", "Resume", kGreen);
  ui.homeButtons.push_back(&makeButton(kHomeButton, pause, kCentre, {0.0f, -120.0f},
                                       {280.0f, 90.0f}, "button", "Home", kBlue));
  GameObject& watch = makePanel("WatchVideoPage", canvas, kDim);
  makeLabel("Title", watch, kCentre, {0.0f, 160.0f}, {900.0f, 90.0f}, "CONTINUE?", kTitle);
  ui.watchVideo = &watch;
  ui.sharePopUp = &buildPopUp("SharePopUp", "Share the game with your friends!", canvas);
  ui.fbSharePopUp = &buildPopUp("FBSharePopup", "Share your coins!", canvas);
  // Shown only when asked for.
  ui.fbSharePopUp->setActive(false);
  // Enter goes to the page in front: pause, then a result page, then the tutorial's prompt.
  keys.prompts.insert(keys.prompts.begin(),
                      {Ref<platform::Button>(ui.resumeButton), Ref<platform::Button>(ui.nextButton),
                       Ref<platform::Button>(ui.replayButtons.front())});
  // The result pages fill themselves when first shown, so they wait out of sight until then.
  ui.levelFail->setActive(false);
  ui.levelComplete->setActive(false);
}

}  // namespace

LevelUi buildLevelUi(level::LevelState& state) {
  GameObject& canvas = GameObject::create("LevelCanvas");
  canvas.addComponent<platform::Canvas>();
  canvas.addComponent<platform::RectTransform>().stretch();
  auto& keys = canvas.addComponent<presentation::LevelControlKeys>();
  LevelUi ui;
  buildControls(canvas, ui, keys, state);
  buildTaskDisplay(canvas, ui, state);
  ui.help = &buildHelpPage(canvas, keys, state);
  buildDialogue(canvas, *ui.help);
  buildPages(canvas, ui, keys, state);
  // Drawn over everything; clear until a fade from black starts, and never in a pointer's way.
  GameObject& fade = makeGroup("FadeImage", canvas);
  fade.setTag("FadeImage");
  addImage(fade, "", {0.0f, 0.0f, 0.0f, 0.0f}).raycastTarget = false;
  return ui;
}

}  // namespace scenes
