/*
 * Makes the model files available as resources. RegisterModels lists the files and registers a
 * figure, a template and, for monsters and companions, clips under paths built from each file's
 * name. The factories find the figure again by its folder, and the figure's plan decides how the
 * clips move. BuildCreature stacks the objects that those clips address by name, so the order of
 * that stack matters as much as the names.
 */
#include "scenes/models/models.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/application.h"
#include "engine/files.h"
#include "engine/models/figure.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "scenes/models/body_plans.h"

namespace fk {
namespace {

using Kind = ModelSource::Kind;
using ClipMaker = AnimationClip (*)(const BodyPlan&);

struct Family {
  Kind kind;
  // Below the models folder.
  const char* sourceFolder;
  // Followed by the file's name.
  const char* resourceFolder;
  const char* templateName;
};

// In the order of ModelSource::Kind.
constexpr Family kFamilies[] = {{Kind::Monster, "monsters", "Monsters/", "Monster"},
                                {Kind::Companion, "companions", "Companions/", "Companion"},
                                {Kind::Chest, "chests", "VariousObjects/TreasureChest", "TreasureChest"}};

struct MonsterState {
  const char* name;
  ClipMaker make;
  // The state that follows when the clip ends; empty for the loops and for death, which stay.
  const char* next;
};

// Serves both the clips of each monster and the shared controller. The names must match those the
// clip functions give their clips, since the controller takes its clips straight from these.
constexpr MonsterState kMonsterStates[] = {{"idle", IdleClip, ""},
                                           {"float", FloatClip, ""},
                                           {"attack_melee", MeleeClip, "idle"},
                                           {"attack_range", RangeClip, "idle"},
                                           {"self", SelfClip, "idle"},
                                           {"hit", HitClip, "idle"},
                                           {"death", DeathClip, ""}};

// Shots leave between these heights, so that they meet any opponent.
constexpr float kLowestMarker = 0.8f;
constexpr float kHighestMarker = 1.5f;
constexpr float kMarkerClearance = 0.1f;

std::shared_ptr<Figure> FigureOf(const ModelSource& source) { return Resources::Load<Figure>(source.folder); }
// The plan lies in a constant table, so the reference stays good after the figure is let go.
const BodyPlan& PlanOf(const ModelSource& source) { return BodyPlanNamed(FigureOf(source)->plan()); }

std::shared_ptr<Figure> ReadFigure(const std::filesystem::path& file) {
  try {
    const std::optional<std::string> text = ReadFile(file);
    if (!text) throw ModelError("the file cannot be read");
    return std::make_shared<Figure>(BuildModel(*text));
  } catch (const ModelError& error) {
    // Puts the path in front of the message, for unreadable files and faulty models alike.
    throw ModelError(fmt::format("{}: {}", file.string(), error.what()));
  }
}

// Level with the mouth, or with the middle of a figure without one, and just in front of it. A
// mouth at 2.1 is brought down to 1.5.
void AddMarker(SceneObject& parent, const Figure& figure) {
  const auto mouth = std::ranges::find(figure.joints(), "mouth", &Figure::Joint::name);
  const float height = mouth != figure.joints().end() ? mouth->position.y : figure.bounds().center.y;
  SceneObject& marker = parent.AddChild(rig::kMarker);
  marker.SetLocalPosition(
      {0, std::clamp(height, kLowestMarker, kHighestMarker), figure.bounds().max().z + kMarkerClearance});
  // Projectiles fly along the marker's -y.
  marker.SetLocalEulerAngles({-90, 0, 0});
  marker.SetLocalScale(rig::kMarkerRestScale);
}

void BuildCreature(SceneObject& root, const ModelSource& source) {
  const std::shared_ptr<Figure> figure = FigureOf(source);
  SceneObject& top = root.AddChild(rig::kRig);
  // The marker hangs beside the facing object and not under it, so turning the figure leaves the
  // aim alone.
  if (source.kind == Kind::Monster) AddMarker(top, *figure);
  SceneObject& core = top.AddChild(rig::kFacing).AddChild(rig::kStance).AddChild(rig::kCore);
  // Lifts the pivot to the figure's middle and lowers the figure by as much: with a centre at 1.2
  // the offsets are 1.2 and -1.2. The figure stays where it was, but rolls about its middle.
  core.SetLocalY(figure->bounds().center.y);
  figure->AddTo(core).SetLocalY(-figure->bounds().center.y);

  // Whoever loads a monster or a companion gives it a full controller. Until then it idles.
  const ClipMaker makeClip = source.kind == Kind::Chest ? FloatClip : IdleClip;
  root.Add<Animator>().SetController(AnimatorController().Add(makeClip(PlanOf(source))));
}

// Makes a clip under the last part of its path. A plan of null leaves the path empty.
void RegisterClip(const std::string& folder, const char* name, ClipMaker make, std::function<const BodyPlan*()> plan) {
  // The plan is asked for inside the factory, so registering a clip does not read the figure.
  Resources::Register<AnimationClip>(folder + "/" + name, [=]() -> std::shared_ptr<AnimationClip> {
    if (!plan()) return nullptr;
    auto clip = std::make_shared<AnimationClip>(make(*plan()));
    // The clip functions use names of their own: IdleClip says "idle" even when the path ends in
    // "idle_stand".
    clip->name = name;
    return clip;
  });
}

void RegisterClips(const ModelSource& source) {
  if (source.kind == Kind::Monster) {
    for (const MonsterState& state : kMonsterStates) {
      RegisterClip(source.folder, state.name, state.make, [source] { return &PlanOf(source); });
    }
  } else if (source.kind == Kind::Companion) {
    // Both paths are registered because the plan is not looked up yet. Later one yields a clip and
    // the other null: a hovering or flapping companion has "idle_float", the others "idle_stand".
    for (const bool airborne : {false, true}) {
      RegisterClip(source.folder, airborne ? "idle_float" : "idle_stand", IdleClip,
                   [=] { return PlanOf(source).isAirborne() == airborne ? &PlanOf(source) : nullptr; });
    }
  }
}

void RegisterSharedAnimations() {
  // Fills the states with the biped's clips; the same names exist under the folder of each
  // monster.
  Resources::Register<AnimatorController>("Monsters/MonsterOverrideAnimatorController", [] {
    auto controller = std::make_shared<AnimatorController>();
    for (const MonsterState& state : kMonsterStates) controller->Add(state.make(BodyPlanNamed("biped")), state.next);
    return controller;
  });
  Resources::Register<AnimatorController>("Companions/CompanionOverrideAnimatorController", [] {
    return std::make_shared<AnimatorController>(AnimatorController().AddEmpty("idle").AddEmpty("idle_general"));
  });
  const std::string general = "Companions/General Animations";
  RegisterClip(general, "idle_stand", IdleClip, [] { return &BodyPlanNamed("biped"); });
  RegisterClip(general, "idle_float", IdleClip, [] { return &BodyPlanNamed("floater"); });
}

}  // namespace

// The kind is the row number in kFamilies, so the two orders must agree.
std::string ModelSource::TemplatePath() const { return folder + "/" + kFamilies[static_cast<int>(kind)].templateName; }

std::vector<ModelSource> ListModels(const std::filesystem::path& modelsFolder) {
  std::vector<ModelSource> sources;
  for (const Family& family : kFamilies) {
    std::error_code missing;
    // With the error code, a folder that is missing gives an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(modelsFolder / family.sourceFolder, missing)) {
      if (entry.path().extension() != ".model") continue;
      // Chests have no slash before the name, so a file "A.model" becomes
      // "VariousObjects/TreasureChestA", while a monster's becomes "Monsters/A".
      sources.push_back({family.kind, entry.path(), family.resourceFolder + entry.path().stem().string()});
    }
  }
  // Directories come in no particular order; sorting makes the result repeatable.
  std::ranges::sort(sources, {}, [](const ModelSource& source) { return std::tie(source.kind, source.folder); });
  return sources;
}

void RegisterModels() { RegisterModels(Application::assetFolder() / "models"); }

void RegisterModels(const std::filesystem::path& modelsFolder) {
  RegisterSharedAnimations();
  for (const ModelSource& source : ListModels(modelsFolder)) {
    Resources::Register<Figure>(source.folder, [file = source.file] { return ReadFigure(file); });
    // Captures a copy, because the list is gone once this loop ends.
    Resources::RegisterTemplate(source.TemplatePath(), [source](SceneObject& root) { BuildCreature(root, source); });
    RegisterClips(source);
  }
}

}  // namespace fk
