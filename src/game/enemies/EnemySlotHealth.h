#pragma once

#include "game/enemies/EnemySlotStatics.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {
class FloatingLabel;
} // namespace tf

namespace game {

class bulletcameraeffect;

// The health of the enemy in slot N (1 to 10), on the enemy's object beside its floating bar.
// Shell hits arrive as the hit flag TankProjectile::E<N>Targeted and the flamethrower as
// isE<N>Flame; each frame the slot shows the health, burns, and either subtracts one hit's
// damage or, when the health is already at or below it, destroys the enemy: wreck for the
// live tank, movement and map icon gone, then the kill handed to the level, the arcade wave
// and the tutorial. The health and flags are class-wide, one set per slot number.
template <int N> class EnemySlotHealth : public tf::Component, public EnemySlotStatics<N> {
public:
    static_assert(N >= 1 && N <= kEnemySlotCount);
    using Statics = EnemySlotStatics<N>;

    EnemySlotHealth() = default;

    static constexpr int slot = N;
    // The health the bar shows as full.
    static constexpr float kFullHealth = 100;
    // A burn that leaves this much or less destroys the enemy at once.
    static constexpr float kBurnKill = 5;
    // Seconds from the destruction to the wreck's removal.
    static constexpr float kWreckTime = 3;

    tf::Ref<tf::FloatingLabel> display;
    tf::Ref<tf::GameObject> ERaaltank;
    tf::Ref<tf::GameObject> EDummytank;
    tf::Ref<bulletcameraeffect> b;
    int openedLevel = 0;
    // Damage per hit; the level table replaces it where it fixes one.
    float decrementValue = 100;
    // Revealed when the wreck goes: the flamethrower pickup (slot 1, arcade waves only) or the
    // health pickup (slots 2 to 10).
    tf::Ref<tf::GameObject> firePickUp;
    tf::Ref<tf::GameObject> healthPickup;

    void start() override;
    void update() override;

    void disableDummyTank();

private:
    bool& targeted() const;
    void burn();
    void destroyEnemy();
    void removeMapIcon(int index);
    void stopMovement();
    void handOverKill(bool checkFirst);
    void tutorialHook();
};

using E1health = EnemySlotHealth<1>;
using E2health = EnemySlotHealth<2>;
using E3health = EnemySlotHealth<3>;
using E4health = EnemySlotHealth<4>;
using E5health = EnemySlotHealth<5>;
using E6health = EnemySlotHealth<6>;
using E7health = EnemySlotHealth<7>;
using E8health = EnemySlotHealth<8>;
using E9health = EnemySlotHealth<9>;
using E10health = EnemySlotHealth<10>;

extern template class EnemySlotHealth<1>;
extern template class EnemySlotHealth<2>;
extern template class EnemySlotHealth<3>;
extern template class EnemySlotHealth<4>;
extern template class EnemySlotHealth<5>;
extern template class EnemySlotHealth<6>;
extern template class EnemySlotHealth<7>;
extern template class EnemySlotHealth<8>;
extern template class EnemySlotHealth<9>;
extern template class EnemySlotHealth<10>;

// The scene references and authored damage a builder gives a slot component.
struct EnemySlotSetup {
    tf::Ref<tf::GameObject> liveTank;
    tf::Ref<tf::GameObject> wreck;
    tf::Ref<tf::GameObject> firePickUp;
    tf::Ref<tf::GameObject> healthPickup;
    float authoredDamage = 100;
};

// Adds the health component of slot 1 to 10 to obj; throws std::out_of_range for any other.
tf::Component& addEnemySlotHealth(tf::GameObject& obj, int slot, const EnemySlotSetup& setup);

} // namespace game
