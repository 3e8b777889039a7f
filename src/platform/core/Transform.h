#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Math.h"

namespace tf {

class GameObject;

enum class Space { Self, World };

// Told each time a transform's world pose may have changed, while it hangs on that transform:
// lets a system that mirrors moving things (physics) visit only what moved. The call may not
// add or remove watches.
struct MoveWatch {
    void (*moved)(MoveWatch&) = nullptr;
    MoveWatch* nextWatch = nullptr;
};

// Position, rotation and scale of a GameObject relative to its parent, with world getters
// and setters. The world matrix is cached and recomputed when this or an ancestor changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
    Vec3 inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    // Turns forward toward a world point, keeping up as close to worldUp as possible.
    void lookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));
    void lookAt(const Transform& target, const Vec3& worldUp = Vec3(0, 1, 0))
    {
        lookAt(target.position(), worldUp);
    }
    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);

    // Hierarchy helpers, forwarded to the owning object.
    int childCount() const;
    Transform& child(int index) const;
    // Finds a descendant by a '/'-separated path of child names; nullptr if absent.
    Transform* find(std::string_view path) const;
    void setParent(Transform* parent, bool worldPositionStays = true);

    // Changes whenever this transform's world pose may have changed (own or ancestor's
    // change); lets systems such as physics notice a transform moved by code.
    void watchMoves(MoveWatch& w);
    void unwatchMoves(MoveWatch& w);

    std::uint64_t worldVersion() const
    {
        read();
        versionSeen_ = true;
        return worldVersion_;
    }

private:
    friend class GameObject;
    void markDirty();
    // Anything read here or below may be stale no longer; see stale_.
    void read() const
    {
        if (stale_) {
            unstale();
        }
    }
    void unstale() const;

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    mutable bool rotationDirty_ = true;
    mutable bool versionSeen_ = false;
    // This transform and all below it are dirty and their versions unread since they were
    // set: marking them again would change nothing anyone can tell, so a move of an ancestor
    // stops here. Moving bodies with large unread subtrees (a tank's parts, headless) then
    // costs a walk of what is read only.
    mutable bool stale_ = false;
    std::uint64_t worldVersion_ = 1;
    MoveWatch* watches_ = nullptr;
};

} // namespace tf
