// The wall crawlers creep round the outline of the terrain they cling to, one each way round,
// and circle in place when there is nothing to cling to; the swimmer patrols its stretch of water,
// chases a player who comes near and swims home when it strays too far, never leaving the water.
#include "enemies/enemy_contact.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_steps.h"
#include "player/player.h"
#include "shell/data/game_state.h"
#include "world/actor_utils.h"

#include <cmath>

namespace {

constexpr int32_t EnemyLayer = 4;

// ---- Wall crawlers ------------------------------------------------------------------------------

enum Travel : int32_t {
    TravelLeft = 0,
    TravelRight = 1,
    TravelUp = 5,
    TravelDown = 6,
};

// Where a crawler turns: on meeting a wall ahead (blocked) or when the surface it follows ends
// under it (free). One crawler turns one way round, its reverse the other.
struct Turns {
    int32_t Blocked;
    int32_t Free;
};
struct TurnTable {
    Turns Left, Right, Up, Down;
};
constexpr TurnTable CrawlerTurns{.Left = {.Blocked = TravelUp, .Free = TravelDown},
                                 .Right = {.Blocked = TravelDown, .Free = TravelUp},
                                 .Up = {.Blocked = TravelRight, .Free = TravelLeft},
                                 .Down = {.Blocked = TravelLeft, .Free = TravelRight}};
constexpr TurnTable ReverseTurns{.Left = {.Blocked = TravelDown, .Free = TravelUp},
                                 .Right = {.Blocked = TravelUp, .Free = TravelDown},
                                 .Up = {.Blocked = TravelLeft, .Free = TravelRight},
                                 .Down = {.Blocked = TravelRight, .Free = TravelLeft}};

constexpr double CrawlStep = 2;
constexpr int32_t TouchProbe = 2;
constexpr double CornerStep = 3;

const Turns& TurnsFor(const TurnTable& table, int32_t travel) {
    switch (travel) {
    case TravelLeft: return table.Left;
    case TravelRight: return table.Right;
    case TravelUp: return table.Up;
    default: return table.Down;
    }
}

int32_t Move(CEnemy& e, int32_t travel, double amount) {
    switch (travel) {
    case TravelLeft: return e.MoveLeft(amount);
    case TravelRight: return e.MoveRight(amount);
    case TravelUp: return e.MoveUp(amount);
    default: return e.MoveDown(amount);
    }
}

// Along the surface while it touches it; at a wall ahead it turns, and where the surface ends it
// turns round the corner and steps on at once.
void CrawlStepAlong(CEnemy& e, const TurnTable& table, bool touching) {
    const Turns& turns = TurnsFor(table, e.Work[0]);
    if (touching) {
        if (!Move(e, e.Work[0], CrawlStep)) e.Work[0] = turns.Blocked;
        return;
    }
    e.Work[0] = turns.Free;
    Move(e, e.Work[0], CornerStep);
}

void Crawl(CEnemy& e, const TurnTable& table) {
    if (e.Work[0] == TravelLeft || e.Work[0] == TravelRight)
        CrawlStepAlong(e, table, !e.CanMoveUp(TouchProbe) || !e.CanMoveDown(TouchProbe));
    // A turn onto a vertical surface moves on along it in the same frame.
    if (e.Work[0] == TravelUp || e.Work[0] == TravelDown)
        CrawlStepAlong(e, table, !e.CanMoveLeft(TouchProbe) || !e.CanMoveRight(TouchProbe));
}

constexpr EnemyBody CrawlerBody{
    .Left = 2, .Right = 30, .Top = 2, .Bottom = 30, .Hp = 40, .Stompable = 0, .Damage = 1, .NoCrush = 0};
constexpr int32_t CrawlerRadius = 13;

void CrawlerSprite(CEnemy& e, bool) {
    const int32_t frame = GameState.FrameCount;
    SetEnemyCell(e, EnemyLayer, Alternate(frame, 102, 103, 5));
    e.Alpha = Alternate(frame, 180, 230, 10);
}

// The crawler's frame: its touch is a circle round its middle, not its rectangle.
void RunCrawler(int32_t slot, int32_t firstTravel, const TurnTable& table) {
    if (slot < 0 || slot >= EnemyPoolSize || Enemies[slot].Active != 1) return;
    CEnemy& e = Enemies[slot];
    const EnemyKindFrame frame{.Body = CrawlerBody, .Behave = nullptr, .Sprite = CrawlerSprite};
    if (e.Age == 0) {
        e.SetHitRect(CrawlerBody.Left, CrawlerBody.Right, CrawlerBody.Top, CrawlerBody.Bottom);
        e.Hp = CrawlerBody.Hp;
        if (e.Alive == 1) {
            // Onto the terrain it was placed beside.
            e.Work[0] = firstTravel;
            e.MoveDown(3);
            Move(e, firstTravel, 3);
        }
    }
    if (e.Alive == 1) {
        const int32_t contact = PlayerContactCircle(e.X + 16, e.Y + 16, CrawlerRadius);
        EnemyTouchPlayer(slot, contact, CrawlerBody.Stompable, CrawlerBody.Damage, CrawlerBody.NoCrush);
        if (e.Alive == 1) Crawl(e, table);
    }
    EndEnemyFrame(slot, frame);
}

// ---- Swimmer ------------------------------------------------------------------------------------

constexpr int32_t Patrolling = 0;
constexpr int32_t Chasing = 1;
constexpr int32_t Returning = 2;
constexpr double PatrolReach = 160; // from its patrol centre before it turns
constexpr double ChaseStart = 160;
constexpr double ChaseEnd = 180;
constexpr double StrayLimit = 320;
constexpr int32_t ReturnFrames = 59;
constexpr double ChaseSpeed = 2.5;
// Sinking is slowed far more in water than the other ways; this brings it back to 0.7 of 2.5.
constexpr double ChaseSink = 5.833333333333334;
constexpr double ReturnSpeed = 2;
constexpr double ReturnSink = 4.666666666666667;
constexpr double FaceMargin = 8;

bool OutOfWater(const CEnemy& e) {
    return e.IsNotFullyInWater();
}

void Patrol(CEnemy& e) {
    const int32_t way = e.Dir;
    const bool moved = way == 1 ? e.MoveRight(1) : e.MoveLeft(1);
    if (!moved) {
        e.Dir = 1 - way;
        e.AuxX = e.X;
    } else if (way == 1 && e.X - e.AuxX >= PatrolReach) {
        e.Dir = 0;
    } else if (way == 0 && e.AuxX - e.X >= PatrolReach) {
        e.Dir = 1;
    }
    if (OutOfWater(e)) {
        if (way == 1)
            e.MoveLeft(2);
        else
            e.MoveRight(2);
        if (!OutOfWater(e)) e.Dir = 1 - way;
    }
    if (OutOfWater(e)) e.MoveDown(2);
    const double dx = PlayerDX(e), dy = PlayerDY(e);
    if (std::fabs(dx) < ChaseStart && std::fabs(dy) < ChaseStart) e.State = Chasing;
}

void Chase(CEnemy& e) {
    e.Angle = std::atan2(PlayerDY(e), PlayerDX(e));
    const double c = std::cos(e.Angle);
    const double s = std::sin(e.Angle);
    if (c > 0) {
        e.MoveRight(ChaseSpeed * c);
        if (PlayerDX(e) > FaceMargin) e.Dir = 1;
        if (OutOfWater(e)) e.MoveLeft(4 * c);
    } else if (c < 0) {
        e.MoveLeft(ChaseSpeed * -c);
        if (PlayerDX(e) < -FaceMargin) e.Dir = 0;
        if (OutOfWater(e)) e.MoveRight(4 * -c);
    }
    if (s < 0) {
        e.MoveUp(ChaseSpeed * -s);
        if (OutOfWater(e)) e.MoveDown(std::fabs(4 * s - 4));
    } else {
        e.MoveDown(ChaseSink * s);
        if (OutOfWater(e)) e.MoveUp(4 * s);
    }
    if (std::fabs(PlayerDX(e)) >= ChaseEnd || std::fabs(PlayerDY(e)) >= ChaseEnd) {
        e.State = Patrolling;
        e.AuxX = e.X;
        e.AuxY = e.Y;
    } else if (std::fabs(e.X - e.AuxX) >= StrayLimit || std::fabs(e.Y - e.AuxY) >= StrayLimit) {
        e.State = Returning;
        e.Timer = 0;
    }
}

void SwimHome(CEnemy& e) {
    const double off = e.AuxX - e.X;
    if (off > 0) {
        e.MoveRight(ReturnSpeed);
        if (off > FaceMargin) e.Dir = 1;
        if (OutOfWater(e)) e.MoveLeft(3);
    } else if (off < 0) {
        e.MoveLeft(ReturnSpeed);
        if (off < -FaceMargin) e.Dir = 0;
        if (OutOfWater(e)) e.MoveRight(3);
    }
    if (e.Y - e.AuxY >= 10) {
        e.MoveUp(ReturnSpeed);
        if (OutOfWater(e)) e.MoveDown(3);
    } else if (e.AuxY - e.Y >= 10) {
        e.MoveDown(ReturnSink);
        if (OutOfWater(e)) e.MoveUp(3);
    }
    if (++e.Timer > ReturnFrames) e.State = Patrolling;
}

void SwimmerBehave(CEnemy& e, int32_t, int32_t) {
    switch (e.State) {
    case Patrolling: Patrol(e); break;
    case Chasing: Chase(e); break;
    default: SwimHome(e); break;
    }
}

void SwimmerFirst(CEnemy& e) {
    e.AuxX = e.HomeCol * 32.0;
    e.AuxY = e.HomeRow * 32.0;
}

void SwimmerSprite(CEnemy& e, bool) {
    SetEnemyCell(e, EnemyLayer, e.State == Chasing ? Alternate(e.Age, 88, 89, 5) : 88);
}

const EnemyKindFrame SwimmerFrame{
    .Body =
        {.Left = 1, .Right = 31, .Top = 8, .Bottom = 31, .Hp = 10, .Stompable = 0, .Damage = 1, .NoCrush = 0},
    .Behave = SwimmerBehave,
    .Sprite = SwimmerSprite,
    .FirstFrame = SwimmerFirst};

} // namespace

void EnemyWallCrawler(int32_t slot) {
    RunCrawler(slot, TravelLeft, CrawlerTurns);
}

void EnemyWallCrawlerReverse(int32_t slot) {
    RunCrawler(slot, TravelRight, ReverseTurns);
}

void EnemySwimmer(int32_t slot) {
    RunEnemyFrame(slot, SwimmerFrame);
}
