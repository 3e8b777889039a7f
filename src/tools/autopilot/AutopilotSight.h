#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {
class Camera;
class GameObject;
class MapIcon;
class MiniMap;
class NavMesh;
} // namespace tf

namespace tools {

// An enemy the player knows of: seen on screen, shown on the minimap, or remembered where it
// was last seen.
struct KnownEnemy {
    // The enemy's root (what its map icon marks); the key of the entry.
    tf::Ref<tf::GameObject> root;
    // The live tank the shells must strike; empty while only its map icon is known.
    tf::Ref<tf::GameObject> body;
    tf::Vec3 position{0};
    tf::Vec3 velocity{0};
    float lastSeen = -1; // game seconds; -1 never seen on screen
    bool inView = false; // on screen now, with nothing in between
    bool onMap = false;  // its icon is on the minimap now
    // A truck, oil tank or tent: a target that wins its level, told by its look.
    bool special = false;
};

// What the player sees of the enemies: drawn tanks, trucks, oil tanks and tents on the main,
// gun-sight or demo view within the
// range the eye and the fog allow, with a clear line from the camera and no other view drawn
// over them; and the red dots the minimap draws, placed where they are drawn (the map shows no
// height: a dot stands on the known ground). It remembers each enemy's last known place until
// the player looks there and finds nothing; a dot the player has seen standing over no live
// tank (over a wreck) is not followed again until that tank is seen or for a while (a live
// tank can hide behind cover from the glance that found its place empty).
class AutopilotSight {
public:
    // Farthest a tank can be picked out on screen, in world units.
    float sightRange = 220;
    // A remembered place counts as looked at when it is on screen this close.
    float checkRange = 70;
    // Seconds a dot found standing over nothing is not followed: long enough to look round
    // elsewhere first, short enough for a tank that sits unseen by its post all wave.
    float staleFor = 45;

    // Forgets everything (a new level).
    void reset()
    {
        known_.clear();
        staleIcons_.clear();
    }
    // Looks once: cameras, then the minimap, whose dots are set on ground (when given).
    void look(const tf::GameObject& playerTank, const tf::MiniMap* map, float now,
              const tf::NavMesh* ground = nullptr);
    const std::vector<KnownEnemy>& known() const { return known_; }

    // True when a straight line from from to the enemy's tank meets the tank before anything
    // else (the player's own tank and triggers aside).
    static bool clearLine(const tf::Vec3& from, const tf::GameObject& body,
                          const tf::GameObject& playerTank);
    // The point shells should strike: the middle of the tank's solid collider.
    static tf::Vec3 aimPoint(const tf::GameObject& body);
    // True for the marks the minimap shows for enemies: red dots.
    static bool isEnemyMark(const tf::MapIcon& icon);
    // True when point is on one of the views drawn now, within range, with a clear line from
    // the view's eye up to within slack of it.
    static bool inSight(const tf::Vec3& point, const tf::GameObject& playerTank, float range,
                        float slack);

private:
    void lookThrough(const tf::Camera& camera, const tf::GameObject& playerTank, float now);
    void note(tf::GameObject& body, const tf::Vec3& point, float now, bool special);
    void readMap(const tf::MiniMap& map, const tf::GameObject& playerTank,
                 const tf::NavMesh* ground, float now);
    void forgetEmptyPlaces(const std::vector<const tf::Camera*>& cameras,
                           const tf::GameObject& playerTank, float now);
    static bool onScreen(const tf::Camera& camera, const tf::Vec3& point, float range);
    KnownEnemy& entryFor(tf::GameObject& root);
    bool isStale(const tf::GameObject& root, float now) const;

    struct StaleIcon {
        tf::Ref<tf::GameObject> root;
        float since = 0;
    };

    std::vector<KnownEnemy> known_;
    std::vector<StaleIcon> staleIcons_;
};

} // namespace tools
