/*
 * Declares the builder that fills an object with the loading overlay.
 */
#pragma once

namespace fk {

class SceneObject;

void BuildLoadingOverlay(SceneObject& overlay);

}  // namespace fk
