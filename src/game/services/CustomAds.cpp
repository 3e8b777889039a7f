/*
 * Turns lists of scene pictures as coroutines, with one stored handle per channel. startRotation
 * hides a list and starts rotation, which after a full pass starts its successor and stores the
 * new handle, so stopSwitchingAds can reach whichever pass is running. Opening links is
 * independent of the rotation.
 */
#include "game/services/CustomAds.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {

void showPicture(const tf::Ref<tf::GameObject>& picture, bool shown)
{
    if (picture) {
        picture->setActive(shown);
    }
}

} // namespace

void CustomAds::awake()
{
    instance = tf::Ref<CustomAds>(this);
}

void CustomAds::switchAds(const PictureList& ads)
{
    stopSwitchingAds();
    startRotation(ads, 0);
}

void CustomAds::switchAds1(const PictureList& ads)
{
    startRotation(ads, 1);
}

void CustomAds::stopSwitchingAds()
{
    if (animating) {
        stopSequence(animating);
        animating = {};
    }
    if (animating1) {
        stopSequence(animating1);
        animating1 = {};
    }
}

void CustomAds::startRotation(const PictureList& ads, int channel)
{
    // An empty list has nothing to turn: the channel stays as it is.
    if (ads.empty()) {
        return;
    }
    // Stopping a rotation leaves its current picture active, so the whole list is hidden first;
    // otherwise two pictures could show together.
    for (const tf::Ref<tf::GameObject>& picture : ads) {
        showPicture(picture, false);
    }
    const tf::SequenceHandle handle = startSequence(rotation(ads, channel));
    (channel == 0 ? animating : animating1) = handle;
}

tf::Sequence CustomAds::rotation(PictureList ads, int channel)
{
    // The list is a by-value parameter, so the coroutine owns its copy across the waits. A null
    // entry shows nothing but still takes its 3 seconds.
    for (const tf::Ref<tf::GameObject>& picture : ads) {
        showPicture(picture, true);
        co_await tf::realSeconds(kPictureSeconds);
        showPicture(picture, false);
    }
    // Round again as a fresh rotation on the same channel, which takes over the handle.
    const tf::SequenceHandle next = startSequence(rotation(std::move(ads), channel));
    (channel == 0 ? animating : animating1) = next;
}

void CustomAds::openLink(std::size_t game)
{
    // With three links set, numbers 0 to 2 can open and openGame4, which passes 3, does nothing.
    if (game >= links.size() || links[game].empty()) {
        return;
    }
    if (tf::Application::internetReachability() == tf::Application::Reachability::NotReachable) {
        return;
    }
    tf::Application::openURL(links[game]);
}

} // namespace game
