// Overlap, ray and shape-cast queries and closest points of the Bullet physics server.

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet/BulletPhysicsServer.h"

namespace platform::physics {

namespace {

// Rays and casts longer than this are cut here: Bullet works in hit fractions, which lose their precision
// over longer distances, and no course is this long.
constexpr float kMaxQueryDistance = 10000.0f;

// These two conversions copy component by component, with no change of units or axes, so distances
// and directions mean the same on both sides.
btVector3 Bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// A NaN or an infinity in any component fails. The queries test their input with this before any
// Bullet call, so bad input ends as an empty result and does not reach the broadphase.
bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Pose& p) {
    return Finite(p.position) && std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) &&
           std::isfinite(p.rotation.z) && std::isfinite(p.rotation.w);
}
btTransform Bt(const Pose& p) {
    // The rotation is brought to unit length first: (0, 0, 0, 2) becomes (0, 0, 0, 1). One of
    // length 1e-6 or less, such as an all-zero quaternion, has no direction to keep and would mean
    // dividing by almost nothing, so it counts as no rotation.
    btQuaternion q(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w);
    const btScalar len = q.length();
    return btTransform(len > btScalar(1e-6) ? q / len : btQuaternion::getIdentity(), Bt(p.position));
}

// Builds the query shape on the stack (no allocation for the primitive shapes) and hands it to `use`.
template <class F>
bool WithConvexShape(const ShapeDesc& s, F&& use) {
    // `use` runs at most once, before this function returns, and the shape dies with its case
    // block, so `use` must not keep a pointer to it. The result is false, with `use` not called,
    // when there is nothing to build: a mesh without a finite vertex or a type outside the switch.
    switch (s.type) {
        case ShapeType::Box: {
            // Negative sizes count by their absolute value, and a flat side gets a half extent of
            // 0.0001, so the box keeps some volume.
            const btVector3 half(std::max(std::fabs(s.halfExtents.x), 1e-4f),
                                 std::max(std::fabs(s.halfExtents.y), 1e-4f),
                                 std::max(std::fabs(s.halfExtents.z), 1e-4f));
            btBoxShape box(half);
            // The margin lies within the box's size, so it has to stay below the thinnest half
            // extent. Half extents of 0.5 give min(0.01, 0.1) = 0.01; a plate with a half extent
            // of 0.02 gives 0.004.
            box.setMargin(std::min(btScalar(0.01), half[half.minAxis()] * btScalar(0.2)));
            use(box);
            return true;
        }
        case ShapeType::Sphere: {
            btSphereShape sphere(std::max(std::fabs(s.radius), 1e-4f));
            use(sphere);
            return true;
        }
        case ShapeType::Capsule: {
            const btScalar r = std::max(std::fabs(s.radius), 1e-4f);
            // `height` counts the round caps, while Bullet wants the distance between the cap
            // centres. Height 2 with radius 0.5 gives 1; height 0.8 with the same radius would
            // give -0.2 and is held at 0, which is a sphere.
            const btScalar h = std::max(btScalar(0), std::fabs(s.height) - 2 * r);
            if (s.axis == 0) {
                btCapsuleShapeX capsule(r, h);
                use(capsule);
            } else if (s.axis == 2) {
                btCapsuleShapeZ capsule(r, h);
                use(capsule);
            } else {
                btCapsuleShape capsule(r, h);
                use(capsule);
            }
            return true;
        }
        case ShapeType::ConvexMesh:
        case ShapeType::TriangleMesh: {
            // A triangle mesh used as a query shape becomes the convex hull of its vertices: its
            // indices are not read, so hollows and holes count as filled.
            btConvexHullShape hull;
            int points = 0;
            for (Vec3 v : s.vertices)
                if (Finite(v)) {
                    // Passing false puts off the bounds until all points are in; recalcLocalAabb
                    // below then works them out once. Without that call the hull would keep stale
                    // bounds.
                    hull.addPoint(Bt(v), false);
                    ++points;
                }
            if (points == 0) return false;
            hull.recalcLocalAabb();
            hull.setMargin(0.01f);
            use(hull);
            return true;
        }
    }
    return false;
}

btVector3 ClosestOnSegment(const btVector3& a, const btVector3& b, const btVector3& p) {
    const btVector3 ab = b - a;
    const btScalar len2 = ab.length2();
    // The parameter t runs from 0 at a to 1 at b and is clamped, so points past an end give that
    // end. When a and b coincide, as for a capsule no taller than its two caps, t is 0 and the
    // division by zero is avoided.
    const btScalar t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, btScalar(0), btScalar(1)) : btScalar(0);
    return a + ab * t;
}

// Closest point on triangle abc to p (the region tests of Ericson's Real-Time Collision Detection).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    // The plane around the triangle is split into regions nearest to a corner, an edge or the
    // face, and the first region that fits returns. The d values are p's offsets from a, b and c
    // projected on the edges ab and ac; later tests reuse the earlier ones.
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // vc, vb and va are the unscaled weights of c, b and a. A weight of zero or less puts p on the
    // outer side of the edge opposite that corner. With a = (0,0,0), b = (1,0,0), c = (0,1,0) and
    // p = (0.5,-1,0), vc is -1, d1 is 0.5 and d3 is -0.5, so the answer lies halfway along ab at
    // (0.5,0,0).
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    // Edge bc is the last one tried. In the same triangle p = (1,1,0) gives va = -1 and both
    // differences 1, so the answer is the middle of bc, (0.5,0.5,0).
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // The projection falls inside the face. For p = (0.25,0.25,1) in that triangle va is 0.5 and
    // vb and vc are 0.25 each, which gives (0.25,0.25,0).
    const btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Whether two convex shapes meet, margins included. Only a yes or no is needed, so GJK's distance
// between the shapes' cores does, and the costly penetration depth is never worked out. `known` is false
// when GJK could not decide (shapes just touching, in a degenerate pose).
bool ConvexShapesMeet(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                      const btTransform& tb, bool& known) {
    // Distance measures between the cores, the shapes without their margins, so the margins are
    // added on the other side of the comparison. A sphere's core is its centre and its margin its
    // radius: a sphere of radius 0.5 whose centre is 0.4 from the core of a box with margin 0.01
    // meets it, as 0.4 <= 0.51.
    btGjkEpaSolver2::sResults r;
    known = true;
    if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, ta.getOrigin() - tb.getOrigin(), r))
        return r.distance <= a.getMargin() + b.getMargin();
    // No distance came back. If the cores themselves overlap, the shapes surely meet and the
    // answer is a known yes; any other status leaves it open, and the false returned then must not
    // be read as a miss.
    known = r.status == btGjkEpaSolver2::sResults::Penetrating;
    return known;
}

}  // namespace

uint32_t BulletPhysicsServer::NextStamp() {
    // A new stamp empties the set of marked colliders without touching the array. When the counter
    // wraps from its largest value to 0, marks from long ago could match new stamps, so all are
    // cleared and counting restarts at 1; 0 stays the value of an unmarked collider.
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
    return stamp_;
}

// Candidates are narrowed in stages: broadphase boxes, the object filter, the box of each compound
// child, the collider filter, and last the exact shape test. The caller must have run
// PrepareQuery, or moved bodies would be looked up where they used to be, and the probe's shape
// must be convex because it is cast to one unchecked.
void BulletPhysicsServer::CollectOverlaps(btCollisionObject& probe, const QueryFilter& filter,
                                          std::vector<uint32_t>& out) {
    // Bullet's own test of one pair, for the shapes the convex test below does not handle (triangle
    // meshes) and for the rare pose where that test cannot decide.
    struct PairCallback final : btCollisionWorld::ContactResultCallback {
        BulletPhysicsServer* server;
        const btCollisionObject* probe;
        const QueryFilter* filter;
        std::vector<uint32_t>* out;
        uint32_t stamp;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // A positive distance is a gap between the shapes, not a contact; touching at exactly
            // 0 counts as meeting.
            if (cp.getDistance() > 0) return 0;
            // Bullet may hand the pair over in either order, so the probe is looked for first and
            // the object and child index are taken from the other side.
            const bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            server->NoteOverlap(server->ColliderOf(other, probeFirst ? index1 : index0), *filter, stamp,
                                *out);
            return 0;
        }
    };
    struct Visitor final : btBroadphaseAabbCallback {
        BulletPhysicsServer* server;
        btCollisionObject* probe;
        const btConvexShape* shape;
        btVector3 lo, hi;
        PairCallback pair;
        void Exactly(btCollisionObject* other) { server->world_->contactPairTest(probe, other, pair); }
        // One convex part of `other`: its collider is noted when the probe meets it.
        void Part(btCollisionObject* other, const btCollisionShape* part, const btTransform& at, int child) {
            // A triangle mesh goes to Bullet's pair test as a whole object; the callback then
            // finds the collider and applies the filter itself.
            if (!part->isConvex()) return Exactly(other);
            const int c = server->ColliderOf(other, child);
            // The filter and the stamp are cheap and come before GJK. Both this path and the pair
            // test use the same stamp, so a collider found by one is not added again by the other.
            if (!server->OverlapWanted(c, *pair.filter, pair.stamp)) return;
            bool known = true;
            if (ConvexShapesMeet(*shape, probe->getWorldTransform(), *static_cast<const btConvexShape*>(part),
                                 at, known))
                server->MarkOverlap(c, pair.stamp, *pair.out);
            else if (!known)
                Exactly(other);
        }
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other == probe || !server->QueryAccepts(other, *pair.filter)) return true;
            const btCollisionShape* s = other->getCollisionShape();
            const btTransform& at = other->getWorldTransform();
            // An object holding a single shape has no child index, which ColliderOf is told by -1.
            if (!s->isCompound()) {
                Part(other, s, at, -1);
                return true;
            }
            const auto* compound = static_cast<const btCompoundShape*>(s);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const btCollisionShape* child = compound->getChildShape(i);
                // Child transforms are relative to the compound, so they are chained onto the
                // object's. The broadphase box spans the whole compound, and checking each child's
                // own box spares GJK for the parts far from the probe.
                const btTransform childAt = at * compound->getChildTransform(i);
                btVector3 childLo, childHi;
                child->getAabb(childAt, childLo, childHi);
                if (TestAabbAgainstAabb2(lo, hi, childLo, childHi)) Part(other, child, childAt, i);
            }
            return true;
        }
    };
    out.clear();
    Visitor visitor;
    visitor.server = this;
    visitor.probe = &probe;
    visitor.shape = static_cast<const btConvexShape*>(probe.getCollisionShape());
    visitor.shape->getAabb(probe.getWorldTransform(), visitor.lo, visitor.hi);
    visitor.pair.server = this;
    visitor.pair.probe = &probe;
    visitor.pair.filter = &filter;
    visitor.pair.out = &out;
    visitor.pair.stamp = NextStamp();
    broadphase_->aabbTest(visitor.lo, visitor.hi, visitor);
}

bool BulletPhysicsServer::OverlapWanted(int collider, const QueryFilter& filter, uint32_t stamp) const {
    // The order of the tests matters: a contact that is not one of this server's colliders comes
    // as -1 and must be turned away before it is used as an index.
    return collider >= 0 && QueryAcceptsCollider(collider, filter) && stamps_[collider] != stamp;
}

void BulletPhysicsServer::MarkOverlap(int collider, uint32_t stamp, std::vector<uint32_t>& out) {
    // Nothing is checked here; the caller must have had a yes from OverlapWanted for the same
    // stamp, or the collider could be listed twice.
    stamps_[collider] = stamp;
    out.push_back(static_cast<uint32_t>(collider));
}

void BulletPhysicsServer::NoteOverlap(int collider, const QueryFilter& filter, uint32_t stamp,
                                      std::vector<uint32_t>& out) {
    // The pair test calls this for each contact point, so a mesh touched at four points asks four
    // times and is listed once.
    if (OverlapWanted(collider, filter, stamp)) MarkOverlap(collider, stamp, out);
}

void BulletPhysicsServer::Overlap(const ShapeDesc& shape, const Pose& pose, const QueryFilter& filter,
                                  std::vector<QueryHit>& out) {
    // `out` is appended to and not cleared, so what the caller already has in it stays, also when
    // the query is refused.
    if (!Finite(pose)) return;
    PrepareQuery();
    const bool built = WithConvexShape(shape, [&](btConvexShape& s) {
        // The probe is never added to the world; it merely carries the shape and the pose for the
        // tests, so it can live on the stack.
        btCollisionObject probe;
        probe.setCollisionShape(&s);
        probe.setWorldTransform(Bt(pose));
        CollectOverlaps(probe, filter, scratch_);
    });
    // When no shape was built, scratch_ still holds the colliders of an earlier query, so it must
    // not be read.
    if (!built) return;
    // Colliders were found in the order of the broadphase tree. Sorting by index makes the result
    // independent of how that tree happens to be arranged.
    std::sort(scratch_.begin(), scratch_.end());
    for (uint32_t c : scratch_) {
        QueryHit hit;
        hit.collider = ColliderIdOf(c);
        hit.userData = colliders_[c].userData;
        out.push_back(hit);
    }
}

bool BulletPhysicsServer::CheckOverlap(const ShapeDesc& shape, const Pose& pose, const QueryFilter& filter) {
    if (!Finite(pose)) return false;
    PrepareQuery();
    // This stays false when no shape can be built, so an empty mesh overlaps nothing.
    bool any = false;
    WithConvexShape(shape, [&](btConvexShape& s) {
        btCollisionObject probe;
        probe.setCollisionShape(&s);
        probe.setWorldTransform(Bt(pose));
        CollectOverlaps(probe, filter, scratch_);
        any = !scratch_.empty();
    });
    return any;
}

bool BulletPhysicsServer::Ray(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter,
                              bool all, QueryHit* hit, std::vector<QueryHit>* out) {
    // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative lengths.
    // An infinite length passes and is cut to kMaxQueryDistance below.
    if (!Finite(origin) || !Finite(direction) || !(maxDistance > 0)) return false;
    const btVector3 dir = Bt(direction);
    const btScalar len = dir.length();
    if (!(len > btScalar(1e-8))) return false;
    PrepareQuery();
    const btScalar distance = std::min(maxDistance, kMaxQueryDistance);
    const btVector3 from = Bt(origin);
    // The direction need not have unit length: (0,0,2) with a distance of 10 ends 10 units away,
    // not 20.
    const btVector3 to = from + dir / len * distance;

    struct Callback final : btCollisionWorld::RayResultCallback {
        BulletPhysicsServer* server;
        const QueryFilter* filter;
        btVector3 from, to;
        btScalar distance;
        bool all;
        std::vector<QueryHit>* out;
        QueryHit best;
        bool found = false;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return server->QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                        *filter);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // For a compound Bullet passes the child's index in the field named for triangles; a
            // shape held directly brings no shape info.
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            const int c = server->ColliderOf(r.m_collisionObject, child);
            // Returning the current closest fraction leaves the ray at its present length, so a
            // refused collider does not hide those behind it.
            if (c < 0 || !server->QueryAcceptsCollider(c, *filter)) return m_closestHitFraction;
            // A ray that starts inside a convex collider does not see it.
            if (r.m_hitFraction * distance < btScalar(1e-4) && server->StartsInside(c, from))
                return m_closestHitFraction;
            const btVector3 normal =
                normalInWorldSpace ? r.m_hitNormalLocal
                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            QueryHit h;
            h.collider = server->ColliderIdOf(static_cast<uint32_t>(c));
            h.userData = server->colliders_[c].userData;
            h.point = ToVec(from.lerp(to, r.m_hitFraction));
            h.normal = ToVec(btVector3(normal).safeNormalize());
            h.distance = r.m_hitFraction * distance;
            // With every hit wanted the fraction is left untouched, so Bullet goes on reporting
            // along the full ray. One collider can come up several times, for example a mesh with
            // several triangles in the way; that is sorted out after the test.
            if (all) {
                out->push_back(h);
                return m_closestHitFraction;
            }
            if (!found || h.distance < best.distance) {
                best = h;
                found = true;
            }
            m_collisionObject = r.m_collisionObject;
            // Shortening the ray lets Bullet skip what lies farther on. On a ray of 20 units a hit
            // at fraction 0.25 means that only colliders nearer than 5 units still matter.
            m_closestHitFraction = r.m_hitFraction;
            return r.m_hitFraction;
        }
    };
    Callback cb;
    cb.server = this;
    cb.filter = &filter;
    cb.from = from;
    cb.to = to;
    cb.distance = distance;
    cb.all = all;
    cb.out = out;
    // Hits from before this call end at this position; sorting and removing duplicates below must
    // not touch them.
    const size_t base = out ? out->size() : 0;
    world_->rayTest(from, to, cb);
    if (all) {
        // One hit per collider, its nearest, and the hits in order along the ray.
        auto first = out->begin() + static_cast<std::ptrdiff_t>(base);
        // Grouping by collider with the nearest hit first lets std::unique keep the right one.
        // Hits (7 at 5), (3 at 2), (7 at 4) become (3 at 2), (7 at 4), (7 at 5), and the last is
        // dropped. The second sort restores the order along the ray, with the index settling ties.
        std::sort(first, out->end(), [](const QueryHit& x, const QueryHit& y) {
            return x.collider.index != y.collider.index ? x.collider.index < y.collider.index
                                                        : x.distance < y.distance;
        });
        out->erase(std::unique(first, out->end(),
                               [](const QueryHit& x, const QueryHit& y) { return x.collider == y.collider; }),
                   out->end());
        std::sort(first, out->end(), [](const QueryHit& x, const QueryHit& y) {
            return x.distance != y.distance ? x.distance < y.distance : x.collider.index < y.collider.index;
        });
        return out->size() > base;
    }
    // On a miss `hit` is left as it was, and it may be null when the caller wants just the yes or
    // no.
    if (cb.found && hit) *hit = cb.best;
    return cb.found;
}

bool BulletPhysicsServer::Raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter,
                                  QueryHit* hit) {
    return Ray(origin, direction, maxDistance, filter, false, hit, nullptr);
}

void BulletPhysicsServer::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                     const QueryFilter& filter, std::vector<QueryHit>& out) {
    Ray(origin, direction, maxDistance, filter, true, nullptr, &out);
}

bool BulletPhysicsServer::Sweep(const ShapeDesc& shape, const Pose& start, Vec3 direction, float maxDistance,
                                const QueryFilter& filter, bool all, QueryHit* hit,
                                std::vector<QueryHit>* out) {
    if (!Finite(start) || !Finite(direction) || !(maxDistance > 0)) return false;
    const btVector3 dir = Bt(direction);
    const btScalar len = dir.length();
    if (!(len > btScalar(1e-8))) return false;
    PrepareQuery();
    const btScalar distance = std::min(maxDistance, kMaxQueryDistance);
    const btTransform from = Bt(start);
    // Start and end share one rotation, so the shape slides without turning.
    btTransform to = from;
    to.setOrigin(from.getOrigin() + dir / len * distance);

    struct Callback final : btCollisionWorld::ConvexResultCallback {
        BulletPhysicsServer* server;
        const QueryFilter* filter;
        btScalar distance;
        uint32_t skip;
        bool all;
        std::vector<QueryHit>* out;
        QueryHit best;
        bool found = false;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return server->QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                        *filter);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            const int c = server->ColliderOf(r.m_hitCollisionObject, child);
            // A collider carrying the skip stamp was overlapped at the start. It is refused
            // without shortening the sweep, so things behind it can still be hit.
            if (c < 0 || !server->QueryAcceptsCollider(c, *filter) || server->stamps_[c] == skip)
                return m_closestHitFraction;
            const btVector3 normal =
                normalInWorldSpace
                    ? r.m_hitNormalLocal
                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            QueryHit h;
            h.collider = server->ColliderIdOf(static_cast<uint32_t>(c));
            h.userData = server->colliders_[c].userData;
            // The hit point is used as it comes, whatever its name says; just the normal may need
            // turning into world space.
            h.point = ToVec(r.m_hitPointLocal);
            h.normal = ToVec(btVector3(normal).safeNormalize());
            h.distance = r.m_hitFraction * distance;
            if (all) {
                out->push_back(h);
                return m_closestHitFraction;
            }
            if (!found || h.distance < best.distance) {
                best = h;
                found = true;
            }
            m_closestHitFraction = r.m_hitFraction;
            return r.m_hitFraction;
        }
    };
    Callback cb;
    const size_t base = out ? out->size() : 0;
    const bool built = WithConvexShape(shape, [&](btConvexShape& s) {
        // Colliders the shape already overlaps where it starts are not reported.
        btCollisionObject probe;
        probe.setCollisionShape(&s);
        probe.setWorldTransform(from);
        // This has to come before the sweep and inside the same callback, since the shape exists
        // only here. The list goes to excluded_ and is then turned into stamps, which makes the
        // test for each hit one comparison instead of a search.
        CollectOverlaps(probe, filter, excluded_);
        // A fresh stamp is taken after the overlap pass, so that exactly the colliders in
        // excluded_ carry it. No other stamp may be written to stamps_ until the sweep is done.
        cb.skip = NextStamp();
        for (uint32_t c : excluded_) stamps_[c] = cb.skip;
        cb.server = this;
        cb.filter = &filter;
        cb.distance = distance;
        cb.all = all;
        cb.out = out;
        world_->convexSweepTest(&s, from, to, cb, 0);
    });
    if (!built) return false;
    if (all) {
        auto first = out->begin() + static_cast<std::ptrdiff_t>(base);
        // As for rays, the nearest hit of each collider is kept and the new hits are then put in
        // order of distance.
        std::sort(first, out->end(), [](const QueryHit& x, const QueryHit& y) {
            return x.collider.index != y.collider.index ? x.collider.index < y.collider.index
                                                        : x.distance < y.distance;
        });
        out->erase(std::unique(first, out->end(),
                               [](const QueryHit& x, const QueryHit& y) { return x.collider == y.collider; }),
                   out->end());
        std::sort(first, out->end(), [](const QueryHit& x, const QueryHit& y) {
            return x.distance != y.distance ? x.distance < y.distance : x.collider.index < y.collider.index;
        });
        return out->size() > base;
    }
    if (cb.found && hit) *hit = cb.best;
    return cb.found;
}

bool BulletPhysicsServer::ShapeCast(const ShapeDesc& shape, const Pose& start, Vec3 direction,
                                    float maxDistance, const QueryFilter& filter, QueryHit* hit) {
    return Sweep(shape, start, direction, maxDistance, filter, false, hit, nullptr);
}

void BulletPhysicsServer::ShapeCastAll(const ShapeDesc& shape, const Pose& start, Vec3 direction,
                                       float maxDistance, const QueryFilter& filter,
                                       std::vector<QueryHit>& out) {
    Sweep(shape, start, direction, maxDistance, filter, true, nullptr, &out);
}

bool BulletPhysicsServer::StartsInside(int collider, const btVector3& point) const {
    const ColliderRec& c = colliders_[collider];
    // A mesh kept as triangles is a surface with no inside, so a ray starting on it still sees it.
    // One built as a hull is solid and goes through the test below.
    if (c.shape.type == ShapeType::TriangleMesh && !c.builtAsHull) return false;
    const Vec3 p = ToVec(point);
    const Vec3 q = ClosestPoint(ColliderIdOf(static_cast<uint32_t>(collider)), p);
    // ClosestPoint gives back a point inside a solid collider unchanged, so a distance near zero
    // means inside. The limit is on the squared length: 1e-10 stands for 0.00001 units, which
    // absorbs the rounding of the trip to local space and back.
    return (Bt(q) - point).length2() < btScalar(1e-10);
}

Vec3 BulletPhysicsServer::ClosestPoint(ColliderId id, Vec3 point) const {
    const ColliderRec* c = Find(id);
    // A stale id or a point that is not finite gives the point back unchanged, which looks the
    // same as a point inside the collider.
    if (!c || !Finite(point)) return point;
    const btTransform t = ColliderTransform(*c);
    // All the work is done in the collider's own space, where boxes and capsules lie along the
    // axes. q starts as p, so a case that finds nothing nearer leaves the point where it is.
    const btVector3 p = t.invXform(Bt(point));
    const ShapeDesc& s = c->shape;
    btVector3 q = p;
    switch (s.type) {
        case ShapeType::Box: {
            const btVector3 half(std::fabs(s.halfExtents.x), std::fabs(s.halfExtents.y),
                                 std::fabs(s.halfExtents.z));
            q = btVector3(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                          std::clamp(p.z(), -half.z(), half.z()));
            break;
        }
        case ShapeType::Sphere: {
            const btScalar r = std::fabs(s.radius);
            // The strict comparison also keeps the centre, which has no direction to normalize,
            // out of this branch.
            if (p.length2() > r * r) q = p.normalized() * r;
            break;
        }
        case ShapeType::Capsule: {
            const btScalar r = std::fabs(s.radius);
            // Half the distance between the cap centres: height 2 and radius 0.5 give 0.5, so the
            // segment runs from -0.5 to 0.5 along the axis. The closest point is then the one on a
            // sphere around the nearest point of that segment.
            const btScalar half = std::max(btScalar(0), std::fabs(s.height) * btScalar(0.5) - r);
            btVector3 axis(0, 0, 0);
            axis[std::clamp(s.axis, 0, 2)] = half;
            const btVector3 onAxis = ClosestOnSegment(-axis, axis, p);
            const btVector3 d = p - onAxis;
            if (d.length2() > r * r) q = onAxis + d.normalized() * r;
            break;
        }
        case ShapeType::ConvexMesh:
        case ShapeType::TriangleMesh: {
            if (c->vertices.empty()) break;
            if (s.type == ShapeType::TriangleMesh && !c->builtAsHull) {
                // Mesh colliders are surfaces: the nearest point of any triangle.
                btScalar bestD = BT_LARGE_FLOAT;
                // Every triangle is visited, so the cost grows with the mesh. The i + 2 bound
                // leaves out an incomplete last triple. Vertices are stored as three scalars in a
                // row: vertex 4 starts at element 12.
                for (size_t i = 0; i + 2 < c->meshIndices.size(); i += 3) {
                    auto v = [&](size_t k) {
                        const btScalar* f = &c->meshVertices[static_cast<size_t>(c->meshIndices[i + k]) * 3];
                        return btVector3(f[0], f[1], f[2]);
                    };
                    const btVector3 r = ClosestOnTriangle(p, v(0), v(1), v(2));
                    const btScalar d = (r - p).length2();
                    if (d < bestD) {
                        bestD = d;
                        q = r;
                    }
                }
                break;
            }
            auto* hull = static_cast<const btConvexShape*>(c->btShape.get());
            if (!hull->isConvex()) break;
            // The point is a sphere of radius 0 and the hull stands at the identity, so the
            // results named "world" are in the collider's own space.
            btSphereShape pointShape(0);
            btVoronoiSimplexSolver simplex;
            btGjkEpaPenetrationDepthSolver epa;
            btGjkPairDetector gjk(hull, &pointShape, &simplex, &epa);
            btDiscreteCollisionDetectorInterface::ClosestPointInput input;
            input.m_transformA.setIdentity();
            input.m_transformB.setIdentity();
            input.m_transformB.setOrigin(p);
            btPointCollector result;
            gjk.getClosestPoints(input, result, nullptr);
            // The result lies on the point's side and its normal leads towards the hull: from
            // (3,0,0) with normal (-1,0,0) and distance 2 the hull's surface is at (1,0,0). A
            // distance of 0 or less means the point is on or in the hull, and it stays where it
            // is.
            if (result.m_hasResult && result.m_distance > 0)
                q = result.m_pointInWorld + result.m_normalOnBInWorld * result.m_distance;
            break;
        }
    }
    return ToVec(t * q);
}

}  // namespace platform::physics
