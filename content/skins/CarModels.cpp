/*
 * Builds car templates by kind name: a map leads from the name to a function that stacks simple
 * solids into one mesh, and BuildTemplate hangs that mesh and a skin component on a new root.
 * Helpers add wheels, lamps and cabins, while Sedan and Van are shells that several kinds
 * decorate. The builders keep no state; each draws into the mesh it is handed, using the paint and
 * the fixed colours below. Part positions are plain numbers measured against each other, so moving
 * a body means moving whatever rests on it.
 */
#include "content/skins/CarModels.h"

#include <map>
#include <memory>

#include "content/audio/GameSounds.h"
#include "content/course/LowPolyMesh.h"
#include "content/course/TemplateParts.h"
#include "course/environment/SpriteMapObject.h"
#include "course/traffic/PatLamp.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "skins/CarSkin.h"
#include "skins/Patcar.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// These colours stay the same whatever paint a car gets; what a skin can change goes through
// CarPaint's body and trim. They are shared across kinds, so a new kWhite alters the patrol car's
// roof, the taxi sign and the garbage truck's stripes together.
const Color kTyre = Color::Hex(0x2B2B30);
const Color kRim = Color::Hex(0xC9CED6);
const Color kGlass = Color::Hex(0x7CC6F2);
const Color kLamp = Color::Hex(0xFFF3B0);
const Color kTail = Color::Hex(0xC81D25);
const Color kDark = Color::Hex(0x3A3F4A);
const Color kWhite = Color::Hex(0xF7F7F2);
const Color kChrome = Color::Hex(0xDDE3EA);

using Builder = void (*)(LowPolyMesh&, const CarPaint&);

// Boxes are given by centre and full size, so a centre at height radius and a height of radius * 2
// stand the tyre on y = 0. All axles in zs share one radius, so cars with unequal front and rear
// wheels add their tyres themselves.
void Wheels(LowPolyMesh& m, float x, std::initializer_list<float> zs, float radius, float width = 0.14f) {
    for (float z : zs)
        for (float side : {-1.0f, 1.0f}) {
            m.AddBox({side * x, radius, z}, {width, radius * 2, radius * 2}, kTyre);
            // The rim starts where the tyre's outer face ends: with x = 0.46 and width 0.14 the
            // tyre ends at 0.53 and the rim fills 0.53 to 0.54. Faces in one plane would flicker
            // against each other.
            m.AddBox({side * (x + width * 0.5f + 0.005f), radius, z}, {0.01f, radius, radius}, kRim);
        }
}

// Here z is the centre of a lamp 0.03 deep, not the car's nose. Callers pass a value just past the
// nose: with the nose at 0.9 and z = 0.91 the lamp runs from 0.895 to 0.925, so it is rooted in
// the body and still shows.
void HeadLamps(LowPolyMesh& m, float x, float y, float z, float w = 0.2f) {
    for (float side : {-1.0f, 1.0f}) m.AddBox({side * x, y, z}, {w, 0.1f, 0.03f}, kLamp);
}

// Mirrored like the head lamps, with a negative z for the back. With x = 0 the two boxes coincide
// and look like a single middle lamp, which FormulaCar relies on.
void TailLamps(LowPolyMesh& m, float x, float y, float z) {
    for (float side : {-1.0f, 1.0f}) m.AddBox({side * x, y, z}, {0.18f, 0.08f, 0.03f}, kTail);
}

// A cabin with glass all round: front and back screens and side windows.
void Cabin(LowPolyMesh& m, Vector3 c, Vector3 size, Color roof) {
    // The roof colour fills the whole cabin block; the glass is thin panes laid on its faces, so
    // the posts and the roof edge are what the panes leave uncovered. At a height of 0.3 the panes
    // are 0.21 high.
    m.AddBox(c, size, roof);
    const float gy = c.y + 0.01f, gh = size.y * 0.7f;
    // The screens are 0.03 thick and centred 0.01 outside the wall, so they sink in by 0.005 and
    // stand out by 0.025. The side panes are 0.02 thick at the same offset and start exactly at
    // the wall.
    m.AddBox({c.x, gy, c.z + size.z * 0.5f + 0.01f}, {size.x * 0.9f, gh, 0.03f}, kGlass);
    m.AddBox({c.x, gy, c.z - size.z * 0.5f - 0.01f}, {size.x * 0.9f, gh, 0.03f}, kGlass);
    for (float side : {-1.0f, 1.0f})
        m.AddBox({c.x + side * (size.x * 0.5f + 0.01f), gy, c.z}, {0.02f, gh, size.z * 0.8f}, kGlass);
}

void DefaultCar(LowPolyMesh& m, const CarPaint& p) {
    // The body reaches from 0.15 to 0.49 in height and ends at z = -0.9 and 0.9. The cabin's
    // underside at 0.47 is sunk 0.02 into it, so no gap shows between them.
    m.AddBox({0, 0.32f, 0}, {0.96f, 0.34f, 1.8f}, p.body);
    Cabin(m, {0, 0.62f, -0.12f}, {0.8f, 0.3f, 0.95f}, p.trim);
    HeadLamps(m, 0.3f, 0.36f, 0.91f);
    TailLamps(m, 0.32f, 0.38f, -0.91f);
    Wheels(m, 0.46f, {-0.55f, 0.55f}, 0.17f);
}

void SportsCar(LowPolyMesh& m, const CarPaint& p) {
    // The body is shifted back by 0.05, which puts its nose at 0.9 and its tail at -1.0; the lamp
    // positions below are therefore not mirror images.
    m.AddBox({0, 0.26f, -0.05f}, {1.0f, 0.24f, 1.9f}, p.body);
    m.AddWedge({0, 0.42f, 0.55f}, {0.96f, 0.1f, 0.8f}, p.body, Quaternion::Euler(0, 90, 0));
    Cabin(m, {0, 0.48f, -0.2f}, {0.74f, 0.2f, 0.7f}, kDark);
    m.AddBox({0, 0.62f, -0.88f}, {1.0f, 0.04f, 0.2f}, p.trim);
    for (float side : {-1.0f, 1.0f}) m.AddBox({side * 0.4f, 0.5f, -0.88f}, {0.05f, 0.2f, 0.05f}, kDark);
    m.AddBox({0, 0.3f, 0.2f}, {0.2f, 0.245f, 1.9f}, p.trim);
    HeadLamps(m, 0.32f, 0.3f, 0.91f, 0.24f);
    TailLamps(m, 0.34f, 0.32f, -1.0f);
    Wheels(m, 0.48f, {-0.6f, 0.6f}, 0.16f, 0.18f);
}

void Pickup(LowPolyMesh& m, const CarPaint& p) {
    // The body's top is at 0.53, exactly where the bed floor begins (0.56 less half of 0.06).
    // Raising the body means raising the floor, the side walls and the tailgate with it.
    m.AddBox({0, 0.36f, 0}, {0.98f, 0.34f, 1.95f}, p.body);
    Cabin(m, {0, 0.72f, 0.25f}, {0.9f, 0.42f, 0.7f}, p.body);
    // The open bed: a floor with low walls.
    m.AddBox({0, 0.56f, -0.6f}, {0.98f, 0.06f, 0.75f}, p.trim);
    for (float side : {-1.0f, 1.0f}) m.AddBox({side * 0.46f, 0.64f, -0.6f}, {0.06f, 0.16f, 0.75f}, p.body);
    m.AddBox({0, 0.64f, -0.96f}, {0.98f, 0.16f, 0.05f}, p.body);
    m.AddBox({0, 0.22f, 0.99f}, {0.9f, 0.1f, 0.06f}, kChrome);
    HeadLamps(m, 0.32f, 0.42f, 0.98f);
    TailLamps(m, 0.36f, 0.42f, -0.98f);
    Wheels(m, 0.47f, {-0.6f, 0.6f}, 0.2f, 0.16f);
}

// A shell without wheels: Patcar, Taxi and Limousine call it and then add Wheels with axles to
// suit their length. Cabin and lamps follow the length, so 1.9 gives a cabin 0.912 long and lamps
// at z = 0.96 and -0.96.
void Sedan(LowPolyMesh& m, const CarPaint& p, Color roof, float length) {
    m.AddBox({0, 0.33f, 0}, {0.96f, 0.32f, length}, p.body);
    Cabin(m, {0, 0.64f, -0.08f}, {0.84f, 0.3f, length * 0.48f}, roof);
    HeadLamps(m, 0.3f, 0.36f, length * 0.5f + 0.01f);
    TailLamps(m, 0.32f, 0.38f, -length * 0.5f - 0.01f);
}

void Patcar(LowPolyMesh& m, const CarPaint& p) {
    Sedan(m, p, kWhite, 1.9f);
    // White doors on the dark body, and the bar of the roof lamps.
    for (float side : {-1.0f, 1.0f}) m.AddBox({side * 0.485f, 0.33f, -0.05f}, {0.02f, 0.26f, 0.85f}, p.trim);
    // The bar's underside, 0.83 - 0.04 = 0.79, rests on the roof that Sedan puts at 0.64 + 0.15 =
    // 0.79. AddPatLamp places its glows by the same numbers, so the bar and the glows have to move
    // together.
    m.AddBox({0, 0.83f, -0.08f}, {0.62f, 0.08f, 0.18f}, kDark);
    m.AddBox({-0.17f, 0.9f, -0.08f}, {0.24f, 0.07f, 0.16f}, Color::Hex(0xE53935));
    m.AddBox({0.17f, 0.9f, -0.08f}, {0.24f, 0.07f, 0.16f}, Color::Hex(0x1E63E9));
    Wheels(m, 0.46f, {-0.6f, 0.6f}, 0.17f);
}

void Taxi(LowPolyMesh& m, const CarPaint& p) {
    Sedan(m, p, p.body, 1.85f);
    m.AddBox({0, 0.86f, -0.08f}, {0.36f, 0.14f, 0.2f}, kWhite);
    // This box shares the white sign's centre but is smaller across and 0.02 longer in z, so it
    // comes through front and back by 0.01 and reads as a coloured panel in a white frame.
    m.AddBox({0, 0.86f, -0.08f}, {0.3f, 0.08f, 0.22f}, p.trim);
    // Five checks a side, at z = -0.6, -0.3, 0, 0.3 and 0.6. Even steps are dark and odd ones take
    // the trim, so both ends of the row are dark.
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 5; ++i)
            m.AddBox({side * 0.485f, 0.3f, -0.6f + i * 0.3f}, {0.02f, 0.08f, 0.14f}, i % 2 ? p.trim : kDark);
    Wheels(m, 0.46f, {-0.58f, 0.58f}, 0.17f);
}

void Bus(LowPolyMesh& m, const CarPaint& p) {
    m.AddBox({0, 0.72f, 0}, {1.0f, 1.0f, 2.5f}, p.body);
    m.AddBox({0, 1.24f, 0}, {0.94f, 0.06f, 2.4f}, p.trim);
    // One glass block runs right through the body and makes the windows of both sides: it is 1.02
    // wide against 1.0, so 0.01 shows on each. Its ends at z = 1.1 and -1.1 stay inside the body,
    // which is why the windscreen is a box of its own.
    m.AddBox({0, 0.82f, 0}, {1.02f, 0.34f, 2.2f}, kGlass);
    m.AddBox({0, 0.86f, 1.26f}, {0.88f, 0.44f, 0.03f}, kGlass);
    m.AddBox({0, 0.4f, 0}, {1.03f, 0.1f, 2.5f}, p.trim);
    HeadLamps(m, 0.34f, 0.38f, 1.26f);
    TailLamps(m, 0.36f, 0.5f, -1.26f);
    Wheels(m, 0.48f, {-0.8f, 0.85f}, 0.2f, 0.16f);
}

void Tractor(LowPolyMesh& m, const CarPaint& p) {
    // Hood in front, a cab frame over the seat, small front and big rear wheels.
    m.AddBox({0, 0.55f, 0.45f}, {0.56f, 0.4f, 0.9f}, p.body);
    m.AddBox({0, 0.45f, -0.3f}, {0.7f, 0.3f, 0.7f}, p.body);
    m.AddCylinder({0.16f, 0.75f, 0.7f}, 0.05f, 0.05f, 0.45f, 6, kDark);
    // The four posts end at 1.4 and the roof starts at 1.39, so they meet without a gap. The roof
    // spans z from -0.66 to 0.06 and covers both pairs of posts.
    for (float x : {-0.34f, 0.34f})
        for (float z : {-0.6f, 0.0f}) m.AddBox({x, 1.0f, z}, {0.05f, 0.8f, 0.05f}, kDark);
    m.AddBox({0, 1.42f, -0.3f}, {0.78f, 0.06f, 0.72f}, p.trim);
    m.AddBox({0, 0.7f, -0.35f}, {0.3f, 0.22f, 0.3f}, kDark);
    HeadLamps(m, 0.18f, 0.62f, 0.91f, 0.12f);
    TailLamps(m, 0.3f, 0.5f, -0.66f);
    // Wheels knows a single radius, so the two sizes are written out here. Each tyre's centre
    // height is half its own height, 0.38 of 0.76 and 0.2 of 0.4, which keeps both pairs on the
    // ground.
    for (float side : {-1.0f, 1.0f}) {
        m.AddBox({side * 0.48f, 0.38f, -0.35f}, {0.24f, 0.76f, 0.76f}, kTyre);
        m.AddBox({side * 0.61f, 0.38f, -0.35f}, {0.01f, 0.36f, 0.36f}, p.trim);
        m.AddBox({side * 0.36f, 0.2f, 0.65f}, {0.14f, 0.4f, 0.4f}, kTyre);
        m.AddBox({side * 0.435f, 0.2f, 0.65f}, {0.01f, 0.2f, 0.2f}, p.trim);
    }
}

void Van(LowPolyMesh& m, const CarPaint& p, float height) {
    m.AddBox({0, 0.3f + height * 0.5f, -0.15f}, {0.98f, height, 1.6f}, p.body);
    m.AddBox({0, 0.5f, 0.8f}, {0.98f, 0.4f, 0.3f}, p.body);
    m.AddWedge({0, 0.76f, 0.75f}, {0.96f, 0.16f, 0.2f}, p.body);
    m.AddBox({0, 0.3f + height * 0.62f, 0.66f}, {0.86f, height * 0.4f, 0.03f}, kGlass);
    for (float side : {-1.0f, 1.0f})
        m.AddBox({side * 0.5f, 0.3f + height * 0.62f, 0.45f}, {0.02f, height * 0.34f, 0.36f}, kGlass);
    HeadLamps(m, 0.32f, 0.42f, 0.96f);
    TailLamps(m, 0.36f, 0.45f, -0.96f);
    Wheels(m, 0.47f, {-0.6f, 0.6f}, 0.18f);
}

void IceCreamVan(LowPolyMesh& m, const CarPaint& p) {
    Van(m, p, 0.9f);
    // Serving hatch with its awning, and the big cone on the roof.
    m.AddBox({0.5f, 0.85f, -0.3f}, {0.02f, 0.32f, 0.7f}, kDark);
    m.AddBox({0.56f, 1.05f, -0.3f}, {0.12f, 0.04f, 0.76f}, p.trim);
    m.AddCylinder({0, 1.4f, -0.2f}, 0.02f, 0.2f, 0.42f, 8, Color::Hex(0xE0A458));
    m.AddBall({0, 1.9f, -0.2f}, 0.2f, 8, p.trim);
    // A band slightly wider and longer than the shell, 1.0 by 1.62 against 0.98 by 1.6, so one box
    // shows as a stripe along the sides and the back.
    m.AddBox({0, 0.3f, -0.15f}, {1.0f, 0.1f, 1.62f}, p.trim);
}

void FireEngine(LowPolyMesh& m, const CarPaint& p) {
    m.AddBox({0, 0.66f, 0.75f}, {1.0f, 0.72f, 0.7f}, p.body);
    m.AddBox({0, 0.82f, 1.11f}, {0.86f, 0.3f, 0.03f}, kGlass);
    m.AddBox({0, 0.58f, -0.4f}, {1.0f, 0.6f, 1.6f}, p.body);
    m.AddBox({0, 0.38f, -0.4f}, {1.03f, 0.08f, 1.6f}, kChrome);
    // The ladder on the roof.
    for (float side : {-1.0f, 1.0f}) m.AddBox({side * 0.2f, 0.96f, -0.3f}, {0.05f, 0.05f, 1.9f}, kChrome);
    // Eight rungs, 0.24 apart, run from z = -1.15 to 0.53 and stay within the rails, which reach
    // from -1.25 to 0.65.
    for (int i = 0; i < 8; ++i) m.AddBox({0, 0.96f, -1.15f + i * 0.24f}, {0.4f, 0.03f, 0.03f}, kChrome);
    m.AddBox({0, 1.06f, 0.8f}, {0.5f, 0.08f, 0.14f}, p.trim);
    HeadLamps(m, 0.34f, 0.45f, 1.11f);
    TailLamps(m, 0.36f, 0.5f, -1.21f);
    Wheels(m, 0.48f, {-0.8f, 0.7f}, 0.2f, 0.16f);
}

void MonsterTruck(LowPolyMesh& m, const CarPaint& p) {
    m.AddBox({0, 0.98f, 0}, {0.92f, 0.34f, 1.7f}, p.body);
    Cabin(m, {0, 1.3f, -0.1f}, {0.8f, 0.3f, 0.8f}, p.body);
    m.AddBox({0, 0.74f, 0}, {0.5f, 0.16f, 1.4f}, kDark);
    for (float side : {-1.0f, 1.0f}) m.AddBox({side * 0.3f, 0.62f, 0}, {0.06f, 0.3f, 1.2f}, p.trim);
    HeadLamps(m, 0.3f, 1.02f, 0.86f);
    TailLamps(m, 0.32f, 1.02f, -0.86f);
    for (float side : {-1.0f, 1.0f})
        for (float z : {-0.62f, 0.62f}) {
            // Written out instead of calling Wheels because the hubs take the trim colour here,
            // not kRim. Half the tyre's height is its centre height, so a new size needs both
            // numbers changed.
            m.AddBox({side * 0.52f, 0.4f, z}, {0.3f, 0.8f, 0.8f}, kTyre);
            m.AddBox({side * 0.675f, 0.4f, z}, {0.01f, 0.36f, 0.36f}, p.trim);
        }
}

void Jeep(LowPolyMesh& m, const CarPaint& p) {
    m.AddBox({0, 0.42f, 0}, {0.96f, 0.4f, 1.7f}, p.body);
    m.AddBox({0, 0.7f, 0.5f}, {0.9f, 0.26f, 0.04f}, kGlass);
    // Roll bar, seats and the spare tyre on the back.
    for (float side : {-1.0f, 1.0f}) m.AddBox({side * 0.42f, 0.86f, -0.25f}, {0.06f, 0.5f, 0.06f}, kDark);
    m.AddBox({0, 1.1f, -0.25f}, {0.9f, 0.06f, 0.06f}, kDark);
    m.AddBox({0, 0.72f, -0.1f}, {0.6f, 0.2f, 0.3f}, p.trim);
    // The spare sits half in the back wall: its centre is at -0.91, its depth is 0.14, and the
    // body ends at -0.85.
    m.AddBox({0, 0.55f, -0.91f}, {0.4f, 0.4f, 0.14f}, kTyre);
    HeadLamps(m, 0.32f, 0.5f, 0.86f, 0.14f);
    TailLamps(m, 0.36f, 0.5f, -0.86f);
    Wheels(m, 0.48f, {-0.55f, 0.55f}, 0.22f, 0.18f);
}

void Ambulance(LowPolyMesh& m, const CarPaint& p) {
    Van(m, p, 0.85f);
    for (float side : {-1.0f, 1.0f}) {
        m.AddBox({side * 0.5f, 0.75f, -0.3f}, {0.02f, 0.1f, 1.2f}, p.trim);
        // Two crossed bars with one centre form the emblem. They overlap in the middle in the same
        // plane, which doesn't show because both have the trim colour.
        m.AddBox({side * 0.505f, 0.95f, -0.4f}, {0.02f, 0.3f, 0.1f}, p.trim);
        m.AddBox({side * 0.505f, 0.95f, -0.4f}, {0.02f, 0.1f, 0.3f}, p.trim);
    }
    m.AddBox({0, 1.2f, 0.5f}, {0.5f, 0.08f, 0.14f}, Color::Hex(0xE53935));
}

void FormulaCar(LowPolyMesh& m, const CarPaint& p) {
    m.AddBox({0, 0.28f, -0.1f}, {0.46f, 0.24f, 1.5f}, p.body);
    m.AddWedge({0, 0.26f, 0.8f}, {0.3f, 0.14f, 0.5f}, p.body, Quaternion::Euler(0, 90, 0));
    m.AddBox({0, 0.14f, 1.0f}, {1.0f, 0.04f, 0.22f}, p.trim);
    m.AddBox({0, 0.62f, -0.85f}, {0.96f, 0.05f, 0.24f}, p.trim);
    for (float side : {-1.0f, 1.0f}) {
        m.AddBox({side * 0.16f, 0.48f, -0.85f}, {0.04f, 0.26f, 0.1f}, kDark);
        m.AddBox({side * 0.34f, 0.28f, -0.25f}, {0.22f, 0.2f, 0.6f}, p.body);
    }
    m.AddBox({0, 0.44f, -0.05f}, {0.3f, 0.12f, 0.36f}, kDark);
    m.AddBall({0, 0.54f, -0.05f}, 0.11f, 8, p.trim);
    // With x = 0 both lamps land in one place, giving the single rear light. This is the one kind
    // with no head lamps.
    TailLamps(m, 0.0f, 0.3f, -0.86f);
    Wheels(m, 0.5f, {-0.6f, 0.62f}, 0.18f, 0.2f);
}

void Buggy(LowPolyMesh& m, const CarPaint& p) {
    m.AddBox({0, 0.34f, 0.05f}, {0.7f, 0.16f, 1.5f}, p.body);
    m.AddWedge({0, 0.48f, 0.55f}, {0.66f, 0.14f, 0.4f}, p.body);
    // The tube frame over the seats.
    for (float side : {-1.0f, 1.0f}) {
        m.AddBox({side * 0.3f, 0.72f, -0.3f}, {0.05f, 0.6f, 0.05f}, p.trim);
        m.AddBox({side * 0.3f, 1.0f, 0.0f}, {0.05f, 0.05f, 0.6f}, p.trim);
        m.AddBox({side * 0.3f, 0.72f, 0.28f}, {0.05f, 0.6f, 0.05f}, p.trim);
    }
    m.AddBox({0, 1.02f, 0}, {0.65f, 0.05f, 0.05f}, p.trim);
    m.AddBox({0, 0.5f, -0.1f}, {0.44f, 0.2f, 0.3f}, kDark);
    m.AddBox({0, 0.45f, -0.62f}, {0.5f, 0.22f, 0.3f}, kDark);
    TailLamps(m, 0.22f, 0.42f, -0.71f);
    HeadLamps(m, 0.2f, 0.42f, 0.81f, 0.12f);
    for (float side : {-1.0f, 1.0f}) {
        m.AddBox({side * 0.45f, 0.26f, -0.5f}, {0.22f, 0.52f, 0.52f}, kTyre);
        m.AddBox({side * 0.42f, 0.2f, 0.55f}, {0.16f, 0.4f, 0.4f}, kTyre);
    }
}

void CamperVan(LowPolyMesh& m, const CarPaint& p) {
    // Two-tone: the trim colour below the belt line, the body colour above, and a pop-up roof.
    Van(m, {p.trim, p.trim}, 0.8f);
    m.AddBox({0, 0.95f, -0.15f}, {0.99f, 0.34f, 1.55f}, p.body);
    m.AddWedge({0, 1.26f, -0.35f}, {0.9f, 0.28f, 1.1f}, p.body, Quaternion::Euler(0, 90, 0));
    for (float side : {-1.0f, 1.0f}) m.AddBox({side * 0.5f, 0.95f, -0.4f}, {0.02f, 0.22f, 0.7f}, kGlass);
    m.AddBox({0, 0.5f, 0.96f}, {0.3f, 0.3f, 0.02f}, p.body);
}

void Limousine(LowPolyMesh& m, const CarPaint& p) {
    Sedan(m, p, p.body, 2.5f);
    for (float side : {-1.0f, 1.0f}) m.AddBox({side * 0.42f, 0.66f, -0.08f}, {0.02f, 0.2f, 1.1f}, kDark);
    m.AddBox({0, 0.24f, 1.26f}, {0.9f, 0.1f, 0.04f}, kChrome);
    m.AddBox({0, 0.5f, 1.26f}, {0.2f, 0.12f, 0.04f}, p.trim);
    Wheels(m, 0.46f, {-0.85f, 0.85f}, 0.17f);
}

void GarbageTruck(LowPolyMesh& m, const CarPaint& p) {
    // The cab takes the trim and the container behind it the body colour, so a paint's main colour
    // lands on the larger part.
    m.AddBox({0, 0.62f, 0.78f}, {0.98f, 0.64f, 0.62f}, p.trim);
    m.AddBox({0, 0.78f, 1.1f}, {0.86f, 0.28f, 0.03f}, kGlass);
    m.AddBox({0, 0.78f, -0.35f}, {1.0f, 0.92f, 1.55f}, p.body);
    m.AddWedge({0, 1.32f, -0.35f}, {0.96f, 0.16f, 1.5f}, p.body, Quaternion::Euler(0, 90, 0));
    m.AddBox({0, 0.62f, -1.16f}, {0.9f, 0.7f, 0.1f}, kDark);
    for (float side : {-1.0f, 1.0f}) m.AddBox({side * 0.505f, 0.78f, -0.35f}, {0.02f, 0.12f, 1.4f}, kWhite);
    HeadLamps(m, 0.34f, 0.45f, 1.1f);
    TailLamps(m, 0.4f, 0.4f, -1.22f);
    Wheels(m, 0.48f, {-0.75f, 0.7f}, 0.2f, 0.16f);
}

void MiniCar(LowPolyMesh& m, const CarPaint& p) {
    m.AddBox({0, 0.34f, 0}, {0.84f, 0.34f, 1.35f}, p.body);
    Cabin(m, {0, 0.68f, -0.05f}, {0.78f, 0.36f, 0.85f}, p.trim);
    // The ball's centre is 0.02 above the roof at 0.86, so a little over half of it shows as a
    // dome.
    m.AddBall({0, 0.88f, -0.05f}, 0.12f, 6, p.trim);
    HeadLamps(m, 0.26f, 0.38f, 0.68f, 0.14f);
    TailLamps(m, 0.28f, 0.4f, -0.68f);
    Wheels(m, 0.4f, {-0.42f, 0.42f}, 0.16f);
}

void RaceTruck(LowPolyMesh& m, const CarPaint& p) {
    // A short cab-over tractor unit with exhaust stacks and a big air dam.
    m.AddBox({0, 0.7f, 0.45f}, {1.0f, 0.9f, 0.9f}, p.body);
    m.AddBox({0, 0.88f, 0.91f}, {0.9f, 0.34f, 0.03f}, kGlass);
    m.AddBox({0, 0.3f, -0.35f}, {0.9f, 0.2f, 1.0f}, kDark);
    m.AddBox({0, 0.44f, -0.45f}, {0.7f, 0.08f, 0.5f}, kChrome);
    for (float side : {-1.0f, 1.0f})
        m.AddCylinder({side * 0.42f, 0.9f, -0.05f}, 0.05f, 0.05f, 0.7f, 6, kChrome);
    m.AddBox({0, 0.2f, 0.92f}, {1.0f, 0.2f, 0.06f}, p.trim);
    m.AddBox({0, 1.2f, 0.5f}, {0.9f, 0.1f, 0.6f}, p.trim);
    HeadLamps(m, 0.34f, 0.38f, 0.92f);
    TailLamps(m, 0.34f, 0.34f, -0.86f);
    Wheels(m, 0.46f, {-0.55f, 0.6f}, 0.2f, 0.18f);
}

// Made on the first call and kept from then on. The map sorts by name, so the order written here
// doesn't matter, and a kind added here shows up in Kinds and HasKind by itself.
const std::map<std::string, Builder>& Registry() {
    static const std::map<std::string, Builder> builders = {
        {"DefaultCar", DefaultCar},
        {"SportsCar", SportsCar},
        {"Pickup", Pickup},
        {"Patcar", Patcar},
        {"Taxi", Taxi},
        {"Bus", Bus},
        {"Tractor", Tractor},
        {"IceCreamVan", IceCreamVan},
        {"FireEngine", FireEngine},
        {"MonsterTruck", MonsterTruck},
        {"Jeep", Jeep},
        {"Ambulance", Ambulance},
        {"FormulaCar", FormulaCar},
        {"Buggy", Buggy},
        {"CamperVan", CamperVan},
        {"Limousine", Limousine},
        {"GarbageTruck", GarbageTruck},
        {"MiniCar", MiniCar},
        {"RaceTruck", RaceTruck},
    };
    return builders;
}

// Adds the lamp object with one glowing sprite per side. The heights add up to 0.92 + 0.05 = 0.97,
// just above the coloured boxes of the bar, which end at 0.935.
void AddPatLamp(GameObject* root) {
    GameObject* lamp = TemplateChild(root, "PatLamp");
    lamp->transform()->SetLocalPosition({0, 0.92f, -0.08f});
    // The order matters: index 0 is the left light at x = -0.17, over the red box of the mesh, and
    // index 1 the right one over the blue box.
    const Color colors[] = {Color::Hex(0xFF3B30), Color::Hex(0x2F7BFF)};
    for (int i = 0; i < 2; ++i) {
        GameObject* light = TemplateChild(lamp, i == 0 ? "LampLeft" : "LampRight");
        light->transform()->SetLocalPosition({i == 0 ? -0.17f : 0.17f, 0.05f, 0});
        auto* sr = light->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(RoundGlow("PatLampGlow", 64.0f, 1.6f));
        sr->color = colors[i];
        light->AddComponent<Orvik::SpriteMapObject>();
    }
    lamp->AddComponent<Orvik::PatLamp>();
}

}  // namespace

// The names come out in the map's sorted order, from "Ambulance" to "Tractor". A new kind can land
// in the middle, so a position in this list is no lasting key for a car.
std::vector<std::string> CarModels::Kinds() {
    std::vector<std::string> kinds;
    for (const auto& [kind, builder] : Registry()) kinds.push_back(kind);
    return kinds;
}

bool CarModels::HasKind(const std::string& kind) {
    return Registry().count(kind) != 0;
}

GameObject* CarModels::BuildTemplate(const std::string& templateName, const std::string& kind,
                                     const CarPaint& paint, const CarSkinValues& values) {
    auto it = Registry().find(kind);
    // The lookup comes before CreateTemplate, so an unknown or differently capitalised kind
    // returns null and leaves no half-made template behind. Callers have to check for null.
    if (it == Registry().end()) return nullptr;
    GameObject* root = GameObject::CreateTemplate(templateName);
    LowPolyMesh mesh;
    it->second(mesh, paint);
    GameObject* body = TemplateChild(root, "Body");
    DrawModel(body, mesh, templateName)->blobShadow = true;
    Orvik::CarSkin* skin = nullptr;
    // The patrol car gets its lamp object first and then a component derived from CarSkin. Both
    // branches end in the same base pointer, so the values below reach either type.
    if (kind == "Patcar") {
        AddPatLamp(root);
        skin = root->AddComponent<Orvik::Patcar>();
    } else {
        skin = root->AddComponent<Orvik::CarSkin>();
    }
    // The values are copied field by field; a field added to CarSkinValues has no effect until it
    // is copied here too.
    skin->traceTrailWidth = values.traceTrailWidth;
    skin->distanceOfTire = values.distanceOfTire;
    skin->isShowTailLump = values.isShowTailLump;
    skin->tailLumpPos = values.tailLumpPos;
    skin->themaColor = values.themaColor;
    // The engine sound follows from the kind, not from the catalogue values: "Bus" gives
    // EngineBus, "Tractor" gives EngineTruck, and "Taxi", in neither group, gives EngineCar. A new
    // kind sounds like a car until it is named here.
    const bool heavy = kind == "Bus" || kind == "FireEngine" || kind == "GarbageTruck";
    const bool rumbly =
        kind == "Tractor" || kind == "MonsterTruck" || kind == "RaceTruck" || kind == "Pickup";
    const GameSound engineSound = heavy    ? GameSound::EngineBus
                                  : rumbly ? GameSound::EngineTruck
                                           : GameSound::EngineCar;
    skin->engineSound = engine::Resources::Load<engine::AudioClip>(SoundResourcePath(engineSound));
    return root;
}

}  // namespace content
