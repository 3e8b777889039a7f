#pragma once

#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

// Plays an object's prepared entry or highlight animation from its first frame.
inline void restartTween(const tf::Ref<tf::GameObject>& obj)
{
    if (tf::GameObject* o = obj.get()) {
        if (tf::Tween* tween = o->getComponent<tf::Tween>().get()) {
            tween->restart();
        }
    }
}

// Holds an object's animation on its first frame, so a pulsing button rests at its own size.
inline void holdTween(const tf::Ref<tf::GameObject>& obj)
{
    if (tf::GameObject* o = obj.get()) {
        if (tf::Tween* tween = o->getComponent<tf::Tween>().get()) {
            tween->restart();
            tween->pause();
        }
    }
}

inline void setShown(const tf::Ref<tf::GameObject>& obj, bool shown)
{
    obj->setActive(shown);
}

} // namespace game
