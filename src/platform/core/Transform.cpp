/*
 * Keeps local position, rotation and scale as the source of truth and derives world values on
 * demand. Setters end in markDirty(), which invalidates the caches down the subtree; getters
 * refill them by walking up the parents. The stale flag joins the two: marking skips children that
 * are already stale, so a cached read must first clear the flag here and above, or later moves
 * would not reach it.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace tf {
namespace {
// Shared by all transforms, so each mark hands out a new number; the first is 2, distinct from the
// 1 that transforms start with.
std::uint64_t nextWorldVersion = 1;
}

Transform* Transform::parent() const
{
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::markDirty()
{
    dirty_ = true;
    rotationDirty_ = true;
    worldVersion_ = ++nextWorldVersion;
    versionSeen_ = false;
    for (MoveWatch* w = watches_; w; w = w->nextWatch) {
        w->moved(*w);
    }
    for (const auto& c : owner_.children()) {
        // A stale child's subtree is already dirty throughout, so neither it nor the watches in it
        // are visited again until something there is read.
        if (Transform& t = c->transform(); !t.stale_) {
            t.markDirty();
        }
    }
    stale_ = true;
}

void Transform::watchMoves(MoveWatch& w)
{
    // The list runs through the watches themselves, so a watch must stay alive until it is
    // unhooked.
    w.nextWatch = watches_;
    watches_ = &w;
}

void Transform::unwatchMoves(MoveWatch& w)
{
    // Walks the links rather than the nodes, so the head is unhooked the same way as the others. A
    // watch that isn't listed changes nothing.
    for (MoveWatch** link = &watches_; *link; link = &(*link)->nextWatch) {
        if (*link == &w) {
            *link = w.nextWatch;
            w.nextWatch = nullptr;
            return;
        }
    }
}

void Transform::unstale() const
{
    // A stale transform's descendants are all stale, so the ancestors that are form an
    // unbroken run from here up.
    for (const Transform* t = this; t && t->stale_; t = t->parent()) {
        t->stale_ = false;
    }
}

void Transform::setLocalPosition(const Vec3& p)
{
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const Quat& q)
{
    localRotation_ = glm::normalize(q);
    markDirty();
}

void Transform::setLocalScale(const Vec3& s)
{
    localScale_ = s;
    markDirty();
}

const Mat4& Transform::localToWorld() const
{
    read();
    if (dirty_) {
        // Scale applies first, then rotation, then translation; the parent's matrix goes on the
        // left. A child at local (1,0,0) under an unrotated, unscaled parent at (5,0,0) lands at
        // (6,0,0).
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
        const Transform* p = parent();
        world_ = p ? p->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const
{
    return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const
{
    read();
    if (rotationDirty_) {
        const Transform* p = parent();
        // Normalized again so that rounding doesn't build up along a deep chain.
        worldRotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
        rotationDirty_ = false;
    }
    return worldRotation_;
}

Vec3 Transform::lossyScale() const
{
    const Transform* p = parent();
    // Multiplies per axis and ignores rotations: a parent scale of (2,1,1) and a local (3,1,1)
    // give (6,1,1). Nothing is cached, so each call walks to the root.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& p)
{
    const Transform* par = parent();
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q)
{
    const Transform* par = parent();
    // World rotation is parent times local, so the parent's inverse on the left leaves the local
    // part.
    setLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q)
{
    // Both are read against the parent, so one walk of the subtree marks them together.
    const Transform* par = parent();
    localPosition_ = par ? par->inverseTransformPoint(p) : p;
    localRotation_ = glm::normalize(par ? glm::inverse(par->rotation()) * q : q);
    markDirty();
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp)
{
    const Vec3 dir = target - position();
    // A target this close gives no usable direction, so the rotation is left alone.
    if (glm::length(dir) < 1e-6f) {
        return;
    }
    setRotation(lookRotation(dir, worldUp));
}

void Transform::translate(const Vec3& delta, Space space)
{
    // A Self delta is turned by the world rotation but not scaled, so its length is in world
    // units.
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space)
{
    const Quat q = quatFromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

int Transform::childCount() const
{
    return static_cast<int>(owner_.children().size());
}

Transform& Transform::child(int index) const
{
    // A negative index becomes a huge one in the cast and fails the range check of at().
    return owner_.children().at(static_cast<std::size_t>(index))->transform();
}

// Takes one name per step: "a/b" finds child a, then its child b. The first child with a matching
// name is followed without backtracking, and an empty path returns this transform.
Transform* Transform::find(std::string_view path) const
{
    const GameObject* node = &owner_;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : node->children()) {
            if (c->name() == part) {
                next = c.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return &const_cast<GameObject*>(node)->transform();
}

void Transform::setParent(Transform* parent, bool worldPositionStays)
{
    owner_.setParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

} // namespace tf
