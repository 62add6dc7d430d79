#include "content/OptionsPanels.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/FitToDisplay.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Slider.h"
#include "ui/Language.h"
#include "ui/LocalizedText.h"
#include "ui/Messages.h"
#include "ui/OptionsMenu.h"
#include "ui/ParentLock.h"
#include "ui/UI.h"

namespace tiltopia::content {
namespace {

// Above the arrows, the options button and the light bulb.
constexpr int kPanelSortOrder = 100;

constexpr tt::Color kBackdrop{0.08f, 0.1f, 0.28f, 0.55f};
constexpr tt::Color kCard = tt::Color::FromBytes(255, 248, 228, 245);
constexpr tt::Color kInk = tt::Color::FromBytes(45, 60, 120);
constexpr tt::Color kTrack = tt::Color::FromBytes(215, 220, 235);
constexpr tt::Color kHandle = tt::Color::FromBytes(60, 140, 245);
constexpr tt::Color kMusicFill = tt::Color::FromBytes(160, 90, 225);
constexpr tt::Color kSoundsFill = tt::Color::FromBytes(255, 150, 40);
constexpr tt::Color kCheck = tt::Color::FromBytes(90, 200, 90);
constexpr tt::Color kSave = tt::Color::FromBytes(90, 200, 90);
constexpr tt::Color kClose = tt::Color::FromBytes(240, 70, 70);
// Answers rest in the ink colour; the slider handler repaints them between this and the chosen
// red.
constexpr tt::Color kAnswer = tt::Color::FromBytes(45, 60, 120);
constexpr tt::Color kChosenAnswer = tt::Color::FromBytes(240, 70, 70);

constexpr float kCardWidth = 920.f;
constexpr float kMargin = 60.f;
constexpr float kRowLabelHeight = 56.f;
constexpr float kGateSliderWidth = 840.f;
constexpr float kGateSliderHeight = 110.f;
constexpr float kTickRowLabelWidth = 680.f;
constexpr float kSliderRowLabelWidth = 380.f;
constexpr float kLanguageButtonSize = 110.f;

// Anchor and pivot are fractions of the parent and of the label itself, and y offsets grow
// downwards. The label starts in the ink colour, so a caller that wants another sets it on the
// returned label.
tt::Label* Text(tt::Scene& inScene, std::string_view inName, tt::GameObject* inParent, tt::Vec2 inAnchor,
                tt::Vec2 inPivot, tt::Vec2 inOffset, tt::Vec2 inSize, std::string_view inText, float inHeight,
                tt::TextAlign inAlign = tt::TextAlign::Center) {
  auto* label = PlaceWidget<tt::Label>(inScene, inName, inParent, inAnchor, inPivot, inOffset, inSize);
  label->text = inText;
  label->textHeight = inHeight;
  label->color = kInk;
  label->align = inAlign;
  return label;
}

// The own object's label or button shows inMessage in the language in use, now and after a change.
template <class W>
W* Localized(W* inWidget, Message inMessage) {
  auto* text = inWidget->GetGameObject().template AddComponent<LocalizedText>();
  text->_Message = inMessage;
  text->Show(Language::Current);
  return inWidget;
}

// A full-display dimmed backdrop that owns every touch while its panel is open; its alpha fades the
// whole panel.
tt::Panel* Backdrop(tt::Scene& inScene, std::string_view inName) {
  tt::GameObject* root = inScene.CreateObject(inName);
  auto* backdrop = root->AddComponent<tt::Panel>();
  backdrop->anchor = {0.5f, 0.5f};
  // The fixed size is zero, so the fraction on the next line alone sets the extent.
  backdrop->size = {0.f, 0.f};
  backdrop->sizeFraction = {1.f, 1.f};
  backdrop->backgroundColor = kBackdrop;
  backdrop->takesInput = true;
  backdrop->sortOrder = kPanelSortOrder;
  return backdrop;
}

tt::Panel* Card(tt::Scene& inScene, std::string_view inName, tt::GameObject* inParent, float inHeight) {
  auto* card = PlaceWidget<tt::Panel>(inScene, inName, inParent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                      {kCardWidth, inHeight});
  card->backgroundColor = kCard;
  card->cornerRadius = 48.f;
  card->takesInput = true;
  return card;
}

// The right edge sits on the card's margin: in card units the slider runs from 440 to 860. A row
// caption starts at 60, so it has 380 before it meets the slider.
tt::Slider* VolumeSlider(tt::Scene& inScene, std::string_view inName, tt::GameObject* inCard, float inY,
                         const tt::Color& inFill) {
  auto* s = PlaceWidget<tt::Slider>(inScene, inName, inCard, {1, 0}, {1, 0.5f}, {-kMargin, inY}, {420, 96});
  s->trackColor = kTrack;
  s->fillColor = inFill;
  s->handleColor = kHandle;
  s->trackThickness = 0.36f;
  return s;
}

// Right-aligned like the sliders, the box runs from 750 to 860 across the card. The secure lock's
// label offset repeats this width of 110, so the two must change together.
tt::CheckBox* Tick(tt::Scene& inScene, std::string_view inName, tt::GameObject* inCard, float inY) {
  auto* c =
      PlaceWidget<tt::CheckBox>(inScene, inName, inCard, {1, 0}, {1, 0.5f}, {-kMargin, inY}, {110, 110});
  c->boxColor = tt::Color::White();
  c->checkColor = kCheck;
  c->cornerRadius = 24.f;
  c->markInset = 0.18f;
  return c;
}

// A row's label, left of its control: beside a slider it has kSliderRowLabelWidth, beside a check box
// kTickRowLabelWidth.
void RowLabel(tt::Scene& inScene, std::string_view inName, tt::GameObject* inCard, float inY, Message inMessage,
              float inWidth = kTickRowLabelWidth) {
  Localized(Text(inScene, inName, inCard, {0, 0}, {0, 0.5f}, {kMargin, inY}, {inWidth, 100}, "", kRowLabelHeight,
                 tt::TextAlign::Left),
            inMessage);
}

// The language chooser: the language's own name between a button back and a button on through the
// list, as wide as the card. A parent who cannot read the language shown finds their own by its name.
void LanguageChooser(tt::Scene& inScene, tt::GameObject* inCard, float inY, OptionsMenu* inMenu) {
  const tt::Ref<OptionsMenu> menuRef(inMenu);
  const struct {
    const char* name;
    tt::Vec2 anchor;
    float offset;
    const char* sprite;
    int step;
  } buttons[] = {{"LanguagePrevious", {0, 0}, kMargin, "ArrowLeft", -1},
                 {"LanguageNext", {1, 0}, -kMargin, "ArrowRight", 1}};
  for (const auto& b : buttons) {
    auto* button = PlaceWidget<tt::Button>(inScene, b.name, inCard, b.anchor, {b.anchor.x, 0.5f}, {b.offset, inY},
                                           {kLanguageButtonSize, kLanguageButtonSize});
    button->spriteName = b.sprite;
    button->playsClickSound = false;  // the toy says its name in the new language instead
    button->onClick.Add([menuRef, step = b.step] {
      if (OptionsMenu* m = menuRef.Get()) m->OnLanguageStep(step);
    });
  }
  inMenu->_LanguageName =
      Text(inScene, "LanguageName", inCard, {0.5f, 0}, {0.5f, 0.5f}, {0, inY},
           {kCardWidth - 2.f * (kMargin + kLanguageButtonSize), kLanguageButtonSize}, "", kRowLabelHeight);
}

OptionsMenu* BuildOptionsPanel(tt::Scene& inScene, const tt::AudioClipPtr& inSampleClip) {
  tt::Panel* backdrop = Backdrop(inScene, "OptionsPanel");
  tt::GameObject* root = &backdrop->GetGameObject();
  // The card fits a play area 1080 x 1440 (the widest shape the play area takes) with room to spare.
  tt::GameObject* card = &Card(inScene, "OptionsCard", root, 1400.f)->GetGameObject();
  Localized(Text(inScene, "OptionsTitle", card, {0.5f, 0}, {0.5f, 0.5f}, {0, 95}, {800, 110}, "", 84.f),
            Message::SettingsTitle);

  auto* menu = root->AddComponent<OptionsMenu>();
  RowLabel(inScene, "MusicLabel", card, 215, Message::Music, kSliderRowLabelWidth);
  menu->_MusicSlider = VolumeSlider(inScene, "MusicSlider", card, 215, kMusicFill);
  RowLabel(inScene, "SoundsLabel", card, 340, Message::Sounds, kSliderRowLabelWidth);
  menu->_EffectsSlider = VolumeSlider(inScene, "EffectsSlider", card, 340, kSoundsFill);
  RowLabel(inScene, "TutorialLabel", card, 465, Message::FingerHint);
  menu->_TutorialCheckbox = Tick(inScene, "TutorialCheckbox", card, 465);
  RowLabel(inScene, "GravityLabel", card, 590, Message::TiltGravity);
  menu->_GravityCheckbox = Tick(inScene, "GravityCheckbox", card, 590);
  RowLabel(inScene, "ParentLockLabel", card, 715, Message::ParentLock);
  menu->_ParentLockCheckbox = Tick(inScene, "ParentLockCheckbox", card, 715);
  // The secure lock's label hangs under its check box, so the two hide together.
  tt::CheckBox* secure = Tick(inScene, "SecureLockCheckbox", card, 840);
  menu->_SecureLockCheckbox = secure;
  Localized(Text(inScene, "SecureLockLabel", &secure->GetGameObject(), {0, 0.5f}, {0, 0.5f},
                 {kMargin - (kCardWidth - kMargin - 110.f), 0}, {kTickRowLabelWidth, 100}, "", kRowLabelHeight,
                 tt::TextAlign::Left),
            Message::SecureLock);
  RowLabel(inScene, "LanguageLabel", card, 960, Message::Language);
  LanguageChooser(inScene, card, 1080, menu);

  auto* save =
      PlaceWidget<tt::Button>(inScene, "SaveButton", card, {0.5f, 1}, {0.5f, 1}, {0, -40}, {520, 150});
  save->color = kSave;
  save->cornerRadius = 75.f;
  Localized(save, Message::Save);
  save->textHeight = 68.f;
  save->textColor = tt::Color::White();
  save->playsClickSound = false;  // saving plays the game's own button sound
  const tt::Ref<OptionsMenu> menuRef(menu);
  save->onClick.Add([menuRef] {
    if (OptionsMenu* m = menuRef.Get()) m->SaveSettings();
  });

  menu->_SampleSoundEffect = inSampleClip;
  menu->BindControls();
  return menu;
}

// One question of a gate: the question text, a long slider, and the row of answers standing over the
// middle of each answer's stretch of the handle's travel. The chosen answer is drawn in red.
void BuildQuestion(tt::Scene& inScene, const std::string& inGate, int inIndex, tt::GameObject* inCard,
                   float inY, tt::Ref<tt::Label>& outQuestion, tt::Ref<tt::Slider>& outSlider,
                   std::vector<tt::Ref<tt::Label>>& outAnswers) {
  const std::string n = std::to_string(inIndex);
  outQuestion = Text(inScene, inGate + "Question" + n, inCard, {0.5f, 0}, {0.5f, 0.5f}, {0, inY}, {700, 120},
                     "? x ? =", 96.f);
  auto* slider = PlaceWidget<tt::Slider>(inScene, inGate + "Slider" + n, inCard, {0.5f, 0}, {0.5f, 0.5f},
                                         {0, inY + 270}, {kGateSliderWidth, kGateSliderHeight});
  slider->trackColor = kTrack;
  slider->fillColor = tt::Color::Clear();
  slider->handleColor = kHandle;
  slider->trackThickness = 0.3f;
  outSlider = slider;

  // The caller's vector must already have its final size: it sets how many answers are laid out,
  // and slots are filled but none added.
  const size_t count = outAnswers.size();
  const float travel = kGateSliderWidth - kGateSliderHeight;  // the handle is a square as high as the slider
  for (size_t k = 0; k < count; ++k) {
    // The handle's centre can't come nearer to either end than half its own width, so the
    // stretches divide the travel and not the full slider. With seven answers the travel is 840 -
    // 110 = 730: answer 0 stands at 55 + 52 = 107, answer 3 at 420, the exact middle, and answer 6
    // at about 733.
    const float centre =
        0.5f * kGateSliderHeight + travel * (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
    // The anchor turns the centre into a fraction of the slider's width, and the bottom pivot
    // lifts the label 14 clear of the slider's top.
    tt::Label* answer =
        Text(inScene, inGate + "Answer" + n + "_" + std::to_string(k), &slider->GetGameObject(),
             {centre / kGateSliderWidth, 0}, {0.5f, 1}, {0, -14}, {110, 90}, "", 60.f);
    answer->color = k == 0 ? kChosenAnswer : kAnswer;
    outAnswers[k] = answer;
  }
  // The handler outlives this call, so it keeps its own copy of the refs instead of a reference to
  // the caller's vector. Labels swapped into that vector later would not be repainted.
  std::vector<tt::Ref<tt::Label>> answers = outAnswers;
  slider->onValueChanged.Add([answers](float inValue) {
    // With seven answers a value of 0.5 gives floor(3.5) = 3, the middle one.
    const auto chosen = static_cast<size_t>(std::floor(inValue * static_cast<float>(answers.size())));
    // Repainting the whole row also clears the previous choice without having to remember it.
    for (size_t k = 0; k < answers.size(); ++k) {
      if (tt::Label* label = answers[k].Get()) label->color = k == chosen ? kChosenAnswer : kAnswer;
    }
  });
}

ParentLock* BuildGate(tt::Scene& inScene, const std::string& inName, bool inIsSecure) {
  tt::Panel* backdrop = Backdrop(inScene, inName);
  tt::GameObject* root = &backdrop->GetGameObject();
  tt::GameObject* card = &Card(inScene, inName + "Card", root, inIsSecure ? 1160.f : 680.f)->GetGameObject();
  auto* gate = root->AddComponent<ParentLock>();
  gate->_IsSecure = inIsSecure;
  // The prompt is written when the gate is shown, in the language in use.
  gate->_PromptLabel = Text(inScene, inName + "Prompt", card, {0.5f, 0}, {0.5f, 0.5f}, {0, 125}, {840, 80},
                            tiltopia::Text(inIsSecure ? Message::AnswerBothToUnlock : Message::AnswerToUnlock), 42.f);
  BuildQuestion(inScene, inName, 1, card, 250.f, gate->_QuestionLabel1, gate->_Slider1, gate->_AnswerLabels1);
  if (inIsSecure) {
    BuildQuestion(inScene, inName, 2, card, 730.f, gate->_QuestionLabel2, gate->_Slider2,
                  gate->_AnswerLabels2);
  }

  auto* close =
      PlaceWidget<tt::Button>(inScene, inName + "Close", card, {1, 0}, {0.5f, 0.5f}, {-58, 58}, {88, 88});
  close->color = kClose;
  close->cornerRadius = 44.f;
  close->text = "X";
  close->textHeight = 50.f;
  close->textColor = tt::Color::White();
  const tt::Ref<ParentLock> gateRef(gate);
  close->onClick.Add([gateRef] {
    if (ParentLock* g = gateRef.Get()) g->Hide();
  });

  gate->_Panel = backdrop;
  gate->BindControls();
  return gate;
}

}  // namespace

OptionsPanelParts BuildOptionsPanels(tt::Scene& inScene, const tt::AudioClipPtr& inSampleClip, UI* inUI) {
  // Nothing wakes before every field is set (builds nest inside a scene build).
  inScene.BeginBuild();
  OptionsPanelParts parts;
  parts.parentLock = BuildGate(inScene, "ParentLock", false);
  parts.secureLock = BuildGate(inScene, "SecureLock", true);
  parts.optionsMenu = BuildOptionsPanel(inScene, inSampleClip);
  // Without a UI the caller still gets the three pointers, but has to connect them itself.
  if (inUI != nullptr) {
    inUI->_ParentLock = parts.parentLock;
    inUI->_SecureLock = parts.secureLock;
    inUI->_OptionsMenu = parts.optionsMenu;
  }
  // Closes the bracket after the UI's fields are set too; an early return added above would leave
  // the build open.
  inScene.EndBuild();
  return parts;
}

}  // namespace tiltopia::content
