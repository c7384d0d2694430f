/*
 * Builds the debug menu's whole object tree in code, on a canvas of its own. Small helpers create
 * and place rectangles, labels and buttons; template builders make the rows that the tuning and
 * remote pages are given as prefabs; page builders fill the tabs. The screen is built first
 * because the opener button needs its view. Button callbacks hold handles to their targets and
 * look them up at press time. Page contents rely on the order of the tab names, and the game data
 * may be absent, which leaves the tuning page without design variables.
 */
#include "content/DebugMenuRig.h"

#include <string>
#include <utility>
#include <vector>

#include "content/MasterCanvas.h"
#include "content/RectLayout.h"
#include "devtools/debugmenu/DebugButton.h"
#include "devtools/debugmenu/DebugCategory.h"
#include "devtools/debugmenu/DebugDragArrow.h"
#include "devtools/debugmenu/DebugMenu.h"
#include "devtools/remote/ButtonServerConnect.h"
#include "devtools/remote/InputListener.h"
#include "devtools/remote/LANClient.h"
#include "devtools/remote/ScreenReceiver.h"
#include "devtools/remote/VibrationReceiver.h"
#include "devtools/tuning/DebugPopulate.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/BaseGameData.h"
#include "game/GameData.h"
#include "ui/DropdownBehavior.h"
#include "ui/InputFieldBehavior.h"
#include "ui/SwitchBehavior.h"
#include "ui/UIView.h"
#include "variables/MenuState.h"
#include "variables/VeskBool.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"
#include "variables/VeskMenuState.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
using vesk::MenuState;

// Drawn over the master canvas.
constexpr int kSortingOrder = 10;
// Canvas units.
constexpr float kRowHeight = 110.0f;
constexpr float kHeaderHeight = 100.0f;
constexpr float kTopBarHeight = 140.0f;
constexpr float kTabsHeight = 130.0f;
// The tuning page reserves this strip at its top and starts its lists right below it, so both
// placements must use the same value.
constexpr float kToolsHeight = 260.0f;
// Height of the main panel and also of the remote host list; the tab pages get what is left under
// the title bar and tabs, 2000 - 140 - 130 = 1730.
constexpr float kPanelHeight = 2000.0f;
constexpr float kOpenerSize = 130.0f;

constexpr Color kPanelColor(0.04f, 0.05f, 0.08f, 0.94f);
constexpr Color kBarColor(0.16f, 0.18f, 0.24f);
constexpr Color kButtonColor(0.22f, 0.36f, 0.55f);
constexpr Color kCloseColor(0.7f, 0.2f, 0.2f);
constexpr Color kFieldColor(0.12f, 0.13f, 0.17f);
// Mostly transparent, so the opener hides little of the main menu beneath it.
constexpr Color kOpenerColor(1.0f, 1.0f, 1.0f, 0.25f);
constexpr Color kText(1.0f, 1.0f, 1.0f);

// Null when there is no game data instance or it is of another type, so callers check before using
// it.
vesk::GameData* Data() { return dynamic_cast<vesk::GameData*>(vesk::BaseGameData::Instance()); }

// The object is created without a scene and gets its place from the parent. Siblings keep their
// order of creation, which the builders below use to put later objects over earlier ones.
engine::GameObject& Child(const std::string& name, engine::Transform& parent) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->GetTransform().SetParent(&parent, false);
  object->AddComponent<engine::RectTransform>();
  return *object;
}

// The object must already have a RectTransform, as those made by Child do; the result is
// dereferenced unchecked.
engine::RectTransform& Rect(engine::GameObject& object) { return *object.GetComponent<engine::RectTransform>(); }

// Anchors at opposite corners with no extra size make the rectangle follow its parent's size.
void Stretch(engine::GameObject& object) { Place(Rect(object), Vector2::zero, Vector2::one, Vector2::zero); }

// A rectangle spanning the parent's width, `height` high, its top `top`
// units below the parent's top.
void TopRow(engine::GameObject& object, float top, float height) {
  // Anchored to the parent's top edge with the pivot at the top centre; y grows upward, so `top`
  // is negated. For the tabs, top 140 and height 130 cover 140 to 270 units below the panel's top.
  Place(Rect(object), Vector2(0.0f, 1.0f), Vector2::one, Vector2(0.0f, height), Vector2(0.0f, -top),
        Vector2(0.5f, 1.0f));
}

// The row height a layout group reads.
void RowHeight(engine::GameObject& object, float height) {
  // The height is written twice on purpose: as the preferred height for layout and fitting, and as
  // the real size, because Column leaves its children's heights uncontrolled and stacks them as
  // they are.
  object.AddComponent<engine::LayoutElement>()->preferredHeight = height;
  Rect(object).SetSizeDelta(Vector2(0.0f, height));
}

engine::TextLabel& Label(const std::string& name, engine::Transform& parent, const std::string& text, float size) {
  engine::GameObject& object = Child(name, parent);
  auto* label = object.AddComponent<engine::TextLabel>();
  label->SetText(text);
  label->SetFontSize(size);
  label->color = kText;
  label->verticalAlignment = engine::VerticalTextAlignment::Middle;
  // Text takes no presses, so a press on a caption reaches the button's image underneath.
  label->raycastTarget = false;
  return *label;
}

engine::Image& Fill(engine::GameObject& object, const Color& color) {
  auto* image = object.AddComponent<engine::Image>();
  image->color = color;
  return *image;
}

// A captioned button; its image is what a press hits.
engine::Button& Button(const std::string& name, engine::Transform& parent, const std::string& caption,
                       const Color& color) {
  engine::GameObject& object = Child(name, parent);
  Fill(object, color);
  auto* button = object.AddComponent<engine::Button>();
  // The caption is a child of the button, which is how the template builders find it again with
  // GetComponentInChildren to hand it on as a title or address text.
  engine::TextLabel& label = Label(name + " Caption", object.GetTransform(), caption, 54.0f);
  label.horizontalAlignment = engine::HorizontalTextAlignment::Center;
  Stretch(label.GetGameObject());
  return *button;
}

// A column stacking its children from the top, each keeping its height.
void Column(engine::GameObject& object, float spacing) {
  auto* column = object.AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = spacing;
  column->childControlHeight = false;
  // Spare height stays below the last child instead of being spread between the rows.
  column->childForceExpandHeight = false;
}

// Editor row templates: the variable's name on the left half, its control
// on the right half.
engine::GameObject& EditorRow(const std::string& name, engine::Transform& templates) {
  engine::GameObject& row = Child(name, templates);
  RowHeight(row, kRowHeight);
  engine::TextLabel& label = Label(name + " Label", row.GetTransform(), "", 60.0f);
  // The label ends at 55 % of the row. With a centred pivot, 30 units less width and a shift of 15
  // leave a 30-unit margin on the left and none on the right.
  Place(Rect(label.GetGameObject()), Vector2::zero, Vector2(0.55f, 1.0f), Vector2(-30.0f, 0.0f), Vector2(15.0f, 0.0f));
  return row;
}

engine::GameObject& Control(const std::string& name, engine::GameObject& row) {
  engine::GameObject& control = Child(name, row.GetTransform());
  // Starts at 58 % of the width, clear of the label's 55 %, and leaves a tenth of the height free
  // above and below: 88 units high in a row of 110.
  Place(Rect(control), Vector2(0.58f, 0.1f), Vector2(0.98f, 0.9f), Vector2::zero);
  return control;
}

// Row for typed values, used for numbers and for text. The input field sits on a child and its
// behaviour on the enclosing box, added last, when the field and its text label are in place.
engine::GameObject& FieldTemplate(const std::string& name, engine::Transform& templates) {
  engine::GameObject& row = EditorRow(name, templates);
  engine::GameObject& box = Control("Field", row);
  engine::GameObject& input = Child("Input", box.GetTransform());
  Stretch(input);
  Fill(input, kFieldColor);
  auto* field = input.AddComponent<engine::InputField>();
  engine::TextLabel& text = Label("Input Text", input.GetTransform(), "", 54.0f);
  Stretch(text.GetGameObject());
  field->textComponent = &text;
  box.AddComponent<vesk::InputFieldBehavior>();
  return row;
}

// Same layering as the typed row: the slider is on the child and the switch behaviour on the box
// around it.
engine::GameObject& SwitchTemplate(engine::Transform& templates) {
  engine::GameObject& row = EditorRow("Bool Editor", templates);
  engine::GameObject& box = Control("Switch", row);
  engine::GameObject& knob = Child("Knob", box.GetTransform());
  Stretch(knob);
  Fill(knob, kFieldColor);
  knob.AddComponent<engine::Slider>();
  box.AddComponent<vesk::SwitchBehavior>();
  return row;
}

engine::GameObject& ChoiceTemplate(engine::Transform& templates) {
  engine::GameObject& row = EditorRow("Enum Editor", templates);
  engine::GameObject& box = Control("Choice", row);
  Fill(box, kFieldColor);
  // Unlike the field and switch rows, the dropdown and its behaviour share one object, so there is
  // no inner child here.
  box.AddComponent<engine::Dropdown>();
  box.AddComponent<vesk::DropdownBehavior>();
  return row;
}

// A collapsible group: its title toggles the editors stacked under it.
engine::GameObject& HeaderTemplate(engine::Transform& templates) {
  engine::GameObject& header = Child("Debug Header", templates);
  Column(header, 10.0f);
  // The header takes the summed height of its title and the editors under it, so the groups below
  // move when editors are added or folded away.
  header.AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
  auto* category = header.AddComponent<vesk::DebugCategory>();
  engine::Button& toggle = Button("Debug Header Title", header.GetTransform(), "", kBarColor);
  RowHeight(toggle.GetGameObject(), kHeaderHeight);
  // The caption label was made empty; passing it to the category lets the title be set per group.
  category->title = toggle.GetGameObject().GetComponentInChildren<engine::TextLabel>();
  const engine::Handle<vesk::DebugCategory> kept(category);
  toggle.onClick.Add(
      [kept] {
        if (vesk::DebugCategory* live = kept.Get()) live->ToggleVisibility();
      },
      category);
  return header;
}

engine::GameObject& ActionTemplate(engine::Transform& templates) {
  // The button itself is the row, with no label and control halves, and its caption starts empty.
  engine::Button& button = Button("Debug Action", templates, "", kButtonColor);
  RowHeight(button.GetGameObject(), kRowHeight);
  return button.GetGameObject();
}

// The design variables the tuning page lists, by category, in display order.
// Design tuning only: the profiles ("None", "Custom") write every listed
// variable back, so a player's progress (level number, diamonds, the shop's
// current price) and their own settings are never listed.
std::vector<vesk::DebugPopulate::Category> DesignCategories(vesk::GameData& data) {
  using Vars = std::vector<engine::Handle<vesk::VeskDataAsset>>;
  // Each entry pairs a heading with its variables. Get() on an unset field yields no object, which
  // becomes a handle that does not exist and is dropped below.
  std::vector<vesk::DebugPopulate::Category> categories = {
      {"Gameplay", Vars{data.firstTo.Get(), data.targetWinrate.Get(), data.canBendLevel.Get()}},
      {"Diamonds", Vars{data.diamondsMultiplicator.Get(), data.shopPriceFactor.Get()}},
      {"Settings", Vars{data.targetFrameRate.Get()}},
  };
  // A variable missing from the game data is left out, not listed empty.
  for (auto& category : categories) {
    // Only variables are erased: a category that loses all of them stays in the result with an
    // empty list.
    std::erase_if(category.veskVar, [](const engine::Handle<vesk::VeskDataAsset>& v) { return !v.Exists(); });
  }
  return categories;
}

// Lays the page out as a fixed tools strip (profile choice and font size) over a column holding
// the actions and then the design variables, and afterwards hands these parts and the row
// templates to the populate component.
void BuildTuning(engine::GameObject& page, engine::Transform& templates) {
  engine::GameObject& tools = Child("Debug Tools", page.GetTransform());
  TopRow(tools, 0.0f, kToolsHeight);
  engine::GameObject& profiles = Child("Debug Profiles", tools.GetTransform());
  Place(Rect(profiles), Vector2(0.05f, 0.55f), Vector2(0.95f, 0.95f), Vector2::zero);
  Fill(profiles, kFieldColor);
  profiles.AddComponent<engine::Dropdown>();
  auto* profileDropdown = profiles.AddComponent<vesk::DropdownBehavior>();
  engine::GameObject& fontSize = Child("Debug Font Size", tools.GetTransform());
  Place(Rect(fontSize), Vector2(0.05f, 0.1f), Vector2(0.95f, 0.4f), Vector2::zero);
  Fill(fontSize, kFieldColor);
  auto* slider = fontSize.AddComponent<engine::Slider>();

  engine::GameObject& lists = Child("Debug Lists", page.GetTransform());
  // Fills the page except for the tools strip. With a centred pivot, 260 units less height and a
  // shift of 130 down move the top edge by 260 and leave the bottom edge where it was.
  Place(Rect(lists), Vector2::zero, Vector2::one, Vector2(0.0f, -kToolsHeight), Vector2(0.0f, -kToolsHeight / 2.0f));
  Column(lists, 20.0f);
  engine::GameObject& actions = Child("Debug Actions", lists.GetTransform());
  Column(actions, 10.0f);
  // The outer column stacks its children by their real heights, so both groups must size
  // themselves to their content; otherwise a growing action list would run into the design list.
  actions.AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
  engine::GameObject& design = Child("Debug Design", lists.GetTransform());
  Column(design, 10.0f);
  design.AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;

  auto* populate = page.AddComponent<vesk::DebugPopulate>();
  // Built once and used for both floats and ints, so a change to this row shows in both kinds of
  // editor.
  engine::GameObject& numberTemplate = FieldTemplate("Number Editor", templates);
  populate->prefabVeskBool = &SwitchTemplate(templates);
  populate->prefabVeskFloat = &numberTemplate;
  populate->prefabVeskInt = &numberTemplate;
  populate->prefabVeskString = &FieldTemplate("Text Editor", templates);
  populate->prefabVeskEnum = &ChoiceTemplate(templates);
  populate->debugCategory = &HeaderTemplate(templates);
  populate->actionButton = &ActionTemplate(templates);
  populate->tweakProfileDropdown = profileDropdown;
  populate->fontSizeSlider = slider;
  populate->designLayoutGroup = &Rect(design);
  populate->actionsLayoutGroup = &Rect(actions);
  if (vesk::GameData* data = Data()) {
    populate->_designCategories = DesignCategories(*data);
    // The flat list repeats the variables of the categories in the same order. Both are filled
    // from one source here and must be kept in step if another category is added.
    for (const auto& category : populate->_designCategories) {
      populate->_designVeskVar.insert(populate->_designVeskVar.end(), category.veskVar.begin(),
                                      category.veskVar.end());
    }
  }
}

// The cheat buttons, each calling one operation of the menu.
void BuildCheats(engine::GameObject& page, vesk::DebugMenu& menu) {
  Column(page, 15.0f);
  using Cheat = void (vesk::DebugMenu::*)();
  // A new cheat needs one row with a DebugMenu method that takes and returns nothing. The eleven
  // rows take 11 * 110 + 10 * 15 = 1360 of the page's 1730 units; thirteen would still fit (1610),
  // fourteen would not (1735).
  const std::pair<const char*, Cheat> cheats[] = {
      {"Home", &vesk::DebugMenu::Home},
      {"Next Level", &vesk::DebugMenu::NextLevelNumber},
      {"Previous Level", &vesk::DebugMenu::PreviousLevelNumber},
      {"Win", &vesk::DebugMenu::LevelComplete},
      {"Lose", &vesk::DebugMenu::LevelFail},
      {"Reload", &vesk::DebugMenu::LevelReload},
      {"Poor", &vesk::DebugMenu::Poor},
      {"Rich", &vesk::DebugMenu::Rich},
      {"Default Colors", &vesk::DebugMenu::DefaultColors},
      {"Random Colors", &vesk::DebugMenu::RandomColors},
      {"Reset Data", &vesk::DebugMenu::ResetData},
  };
  // Callbacks capture this handle, not the reference, so a press after the menu is gone finds null
  // and does nothing.
  const engine::Handle<vesk::DebugMenu> kept(&menu);
  for (const auto& [caption, cheat] : cheats) {
    engine::Button& button = Button(std::string("Debug ") + caption, page.GetTransform(), caption, kButtonColor);
    RowHeight(button.GetGameObject(), kRowHeight);
    button.onClick.Add(
        [kept, cheat = cheat] {
          if (vesk::DebugMenu* live = kept.Get()) (live->*cheat)();
        },
        &menu);
  }
}

// The link to a developer's host tool on the LAN: the host list (one
// button per announced host) on a panel, the button that leaves the chosen
// host, and the pictures the host streams behind them. The client starts
// listening for hosts when the page's object starts.
void BuildRemote(engine::GameObject& page, engine::Transform& templates) {
  // Created first so that the list and the leave button are drawn over it; as it takes no presses,
  // it does not block them.
  engine::GameObject& stream = Child("Debug Remote Stream", page.GetTransform());
  Stretch(stream);
  stream.AddComponent<engine::RawImage>()->raycastTarget = false;

  engine::GameObject& panel = Child("Debug Remote List", page.GetTransform());
  Stretch(panel);
  engine::GameObject& hosts = Child("Debug Remote Hosts", panel.GetTransform());
  TopRow(hosts, 0.0f, kPanelHeight);
  Column(hosts, 15.0f);

  engine::Button& leave = Button("Debug Remote Leave", page.GetTransform(), "Leave", kCloseColor);
  TopRow(leave.GetGameObject(), 0.0f, kRowHeight);
  // Starts hidden, since no host has been chosen yet; the client gets this object as
  // `exitButtonParent` below.
  leave.GetGameObject().SetActive(false);

  // Template for one announced host, kept with the other inactive templates. Its caption label
  // doubles as the address text of the connect component.
  engine::Button& host = Button("Debug Remote Host", templates, "", kButtonColor);
  RowHeight(host.GetGameObject(), kRowHeight);
  host.GetGameObject().AddComponent<vesk::ButtonServerConnect>()->serverIPText =
      host.GetGameObject().GetComponentInChildren<engine::TextLabel>();

  engine::GameObject& link = Child("Debug Remote Link", page.GetTransform());
  link.AddComponent<vesk::ScreenReceiver>()->screenStream = stream.GetComponent<engine::RawImage>();
  link.AddComponent<vesk::VibrationReceiver>();
  auto* client = link.AddComponent<vesk::LANClient>();
  // These references are filled in right after the client is added, before its object starts and
  // it begins to listen for hosts.
  client->serverListParent = &hosts.GetTransform();
  client->serverButtonPrefab = &host.GetGameObject();
  client->exitButtonParent = &leave.GetGameObject();
  link.AddComponent<vesk::InputListener>();
  const engine::Handle<vesk::LANClient> kept(client);
  leave.onClick.Add(
      [kept] {
        if (vesk::LANClient* live = kept.Get()) live->ShowServerList();
      },
      client);
}

// Builds the screen from the outside in: the view, the inactive templates, the panel with its
// title bar, then one tab and one page per name. The pages are filled last, once the templates'
// parent and the menu they refer to exist.
vesk::UIView& BuildScreen(engine::Transform& canvas) {
  engine::GameObject& screen = Child("Debug", canvas);
  Stretch(screen);
  screen.AddComponent<engine::Canvas>();
  screen.AddComponent<engine::CanvasGroup>();
  screen.AddComponent<engine::GraphicRaycaster>();
  auto* view = screen.AddComponent<vesk::UIView>();
  view->viewName = MenuState::Debug;

  engine::GameObject& templates = Child("Debug Templates", screen.GetTransform());
  // Inactive, so the templates under it are neither drawn nor pressed while they serve as sources
  // for rows.
  templates.SetActive(false);

  engine::GameObject& panel = Child("Debug Panel", screen.GetTransform());
  TopRow(panel, 0.0f, kPanelHeight);
  Fill(panel, kPanelColor);
  auto* menu = panel.AddComponent<vesk::DebugMenu>();

  engine::GameObject& bar = Child("Debug Drag Arrow", panel.GetTransform());
  TopRow(bar, 0.0f, kTopBarHeight);
  Fill(bar, kBarColor);
  bar.AddComponent<vesk::DebugDragArrow>();
  engine::TextLabel& title = Label("Debug Title", bar.GetTransform(), "DEBUG", 64.0f);
  title.horizontalAlignment = engine::HorizontalTextAlignment::Center;
  Stretch(title.GetGameObject());
  engine::Button& close = Button("Debug Close", bar.GetTransform(), "X", kCloseColor);
  // Both anchors and the pivot are the top right corner, which puts a 140-unit square flush into
  // the bar's corner. It is created after the title, whose rectangle spans the whole bar.
  Place(Rect(close.GetGameObject()), Vector2::one, Vector2::one, Vector2(kTopBarHeight, kTopBarHeight),
        Vector2::zero, Vector2::one);
  // The screen is shown and hidden directly, by the opener and by this
  // button, never through the menu state: the screens under it stay as they are.
  const engine::Handle<vesk::UIView> keptView(view);
  close.onClick.Add(
      [keptView] {
        if (vesk::UIView* live = keptView.Get()) live->Hide();
      },
      view);

  engine::GameObject& tabs = Child("Debug Tabs", panel.GetTransform());
  TopRow(tabs, kTopBarHeight, kTabsHeight);
  engine::GameObject& pages = Child("Debug Pages", panel.GetTransform());
  // The pages fill the panel below the title bar and tabs: 140 + 130 = 270 units less height,
  // shifted down by half of that, 135, so that the bottom edges still meet.
  Place(Rect(pages), Vector2::zero, Vector2::one, Vector2(0.0f, -(kTopBarHeight + kTabsHeight)),
        Vector2(0.0f, -(kTopBarHeight + kTabsHeight) / 2.0f));
  menu->categoryParent = &Rect(pages);

  // The remote-device page is a developer's: the player's game never
  // listens on the network.
  std::vector<const char*> names = {"Cheats", "Tuning"};
  const bool developer = engine::Application::Current().IsEditor();
  if (developer) names.push_back("Remote");
  // The tabs share the strip equally: half the width for two names, a third for three. Each is
  // then made 10 units smaller than its share, which leaves gaps between neighbours.
  const float width = 1.0f / static_cast<float>(names.size());
  std::vector<engine::GameObject*> pageObjects;
  for (std::size_t i = 0; i < names.size(); ++i) {
    engine::Button& tab = Button(std::string("Debug Tab ") + names[i], tabs.GetTransform(), names[i], kBarColor);
    Place(Rect(tab.GetGameObject()), Vector2(width * static_cast<float>(i), 0.0f),
          Vector2(width * static_cast<float>(i + 1), 1.0f), Vector2(-10.0f, -10.0f));
    engine::GameObject& page = Child(std::string("Debug Page ") + names[i], pages.GetTransform());
    Stretch(page);
    // Pairs the page with the tab that belongs to it; the menu gets them in display order.
    menu->categories.push_back({&Rect(page), &tab});
    pageObjects.push_back(&page);
  }
  // The indexes follow the order of `names` above, so reordering or inserting a name means
  // changing them too. Index 2 exists only when the remote page was added.
  BuildCheats(*pageObjects[0], *menu);
  BuildTuning(*pageObjects[1], templates.GetTransform());
  if (developer) BuildRemote(*pageObjects[2], templates.GetTransform());
  return *view;
}

// The corner button that toggles the menu: a developer's only (its
// DebugButton switches it off outside developer mode), and shown only on
// the main menu, so it never sits over a level in play.
void BuildOpener(engine::Transform& canvas, vesk::UIView& view) {
  // The holder comes after the debug screen under the same canvas and has its own raycaster. It
  // stays active while the button inside it is switched on and off.
  engine::GameObject& holder = Child("Debug Opener", canvas);
  Stretch(holder);
  holder.AddComponent<engine::Canvas>();
  holder.AddComponent<engine::GraphicRaycaster>();
  engine::Button& open = Button("Debug Open", holder.GetTransform(), "DBG", kOpenerColor);
  Place(Rect(open.GetGameObject()), Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f), Vector2(kOpenerSize, kOpenerSize),
        Vector2(20.0f, -20.0f), Vector2(0.0f, 1.0f));
  engine::GameObject& button = open.GetGameObject();
  auto* toggle = button.AddComponent<vesk::DebugButton>();
  toggle->debugView = &view;

  vesk::GameData* data = Data();
  if (!engine::Application::Current().IsEditor()) return;
  if (data == nullptr || !data->menuState.Exists()) {
    // Without a menu state there is nothing to tell the main menu from a level in play, so the
    // button stays hidden.
    button.SetActive(false);
    return;
  }
  const engine::Handle<engine::GameObject> kept(&button);
  const auto follow = [kept](MenuState state) {
    if (engine::GameObject* live = kept.Get()) live->SetActive(state == MenuState::Main);
  };
  // Applied once by hand, so the button matches the present state at once and does not wait for
  // the first change.
  follow(data->menuState->value());
  // Owned by the holder, which stays active: a callback of an inactive
  // owner is not called, and the button must come back.
  data->menuState->BindListener(vesk::VeskMenuState::CallbackT(&holder, follow));
}

}  // namespace

// The debug canvas is a root of the scene with the master canvas's scale, so the sizes in this
// menu mean the same as sizes there. Building twice would create a second menu: nothing here looks
// for an existing one.
void DebugMenuRig::Build(engine::Scene& scene) {
  engine::GameObject* canvas = engine::GameObject::Create("Debug Canvas", scene);
  canvas->AddComponent<engine::RectTransform>();
  auto* drawing = canvas->AddComponent<engine::Canvas>();
  drawing->scaleFactor = MasterCanvas::CanvasScale();
  drawing->sortingOrder = kSortingOrder;
  vesk::UIView& view = BuildScreen(canvas->GetTransform());
  BuildOpener(canvas->GetTransform(), view);
}

}  // namespace content
