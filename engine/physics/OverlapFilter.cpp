/*
 * Rejects a pair by group and mask in both directions, then by a shared body id, and lets the
 * combined flags of the two objects decide the rest.
 */
#include "engine/physics/OverlapFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/ObjectFlags.h"

namespace engine {

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                            btBroadphaseProxy* proxy1) const {
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask)) return false;
    if (!(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask)) return false;
    auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (a->getUserIndex2() != 0 && a->getUserIndex2() == b->getUserIndex2())
        return false;  // one body
    // Combining the flags forgets which side set them, so a trigger that follows a body also pairs
    // with fixed geometry.
    int flags = a->getUserIndex() | b->getUserIndex();
    using namespace ObjectFlags;
    return (flags & kDynamic) || ((flags & kTrigger) && (flags & kHasBody));
}

}  // namespace engine
