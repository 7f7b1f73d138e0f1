// The wall crawlers creep round the outline of the terrain they cling to, one each way round,
// and circle in place when there is nothing to cling to.
#include "data/game_state.h"
#include "enemies/enemy_contact.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_steps.h"
#include "player/player.h"
#include "world/actor_utils.h"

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

} // namespace

void EnemyWallCrawler(int32_t slot) {
    RunCrawler(slot, TravelLeft, CrawlerTurns);
}

void EnemyWallCrawlerReverse(int32_t slot) {
    RunCrawler(slot, TravelRight, ReverseTurns);
}
