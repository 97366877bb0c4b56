/*
 * Derives view, projection and world position from a camera, letting an explicit view matrix
 * override position and rotation.
 */
#include "render/RenderFrame.h"

#include <glm/gtc/matrix_transform.hpp>

namespace strata {

glm::mat4 RenderCamera::ViewMatrix() const {
    if (view) return *view;
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(world);
}

glm::mat4 RenderCamera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
}

glm::vec3 RenderCamera::WorldPosition() const {
    // The inverse of a view matrix is the camera's world transform, whose last column is its
    // position.
    if (view) return glm::vec3(glm::inverse(*view)[3]);
    return position;
}

RenderCamera RenderCamera::LookAt(glm::vec3 eye, glm::vec3 target, float fieldOfView) {
    RenderCamera camera;
    camera.position = eye;
    // The target must differ from the eye, as a zero vector has no direction.
    camera.rotation = glm::quatLookAt(glm::normalize(target - eye), glm::vec3(0, 1, 0));
    camera.fieldOfView = fieldOfView;
    return camera;
}

}  // namespace strata
