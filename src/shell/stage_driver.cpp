// Stage start and the stage driver.
#include "shell/stage_driver.h"

#include "enemies/enemy_pool.h"
#include "platform/platform.h"
#include "player/actions.h"
#include "player/player.h"
#include "shell/data/boss_file.h"
#include "shell/data/char_file.h"
#include "shell/data/config_file.h"
#include "shell/data/game_state.h"
#include "shell/data/keys.h"
#include "shell/data/map_codes.h"
#include "shell/data/sound_table.h"
#include "shell/data/stage_file.h"
#include "shell/scenes.h"
#include "world/actor_utils.h"
#include "world/actors.h"
#include "world/camera.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"
#include "world/map_scan.h"

#include <algorithm>

int32_t CameraReturnStep = 0;
int32_t CameraReturnX = 0;
WindEffect Wind{};

namespace {

constexpr int32_t ReadyFrames = 75;

// The destination a stage pipe asked for; 0 none.
int32_t PendingPipeStage = 0;

const CharacterInfo& ChosenCharacter() {
    return Characters[std::clamp(Player.CharIndex, 0, CharacterCount - 1)];
}

int32_t ScreensAcross(const StageInfo& s) {
    return std::clamp(s.MapchipNum, 1, MapScreenCols);
}
int32_t ScreensDown(const StageInfo& s) {
    return std::clamp(s.MapsetYNum, 1, MapScreenRows);
}

// Clears the whole cell table. After a death past the checkpoint the checkpoint's own cell and the
// red coins already taken keep their codes; answers how many such red coins there are.
int32_t ClearCellsForStart() {
    const bool checkpoint = GameState.CheckpointReached == 1;
    int32_t redCoins = 0;
    for (int32_t row = 0; row < CellTableRows; ++row) {
        for (int32_t col = 0; col < CellTableCols; ++col) {
            int32_t& v = Cells[row][col];
            if (checkpoint) {
                if (col * CellSize == GameState.RestartX && row * CellSize + CellSize == GameState.RestartY)
                    continue;
                if (GetMapCode(row, col) == MapRedCoin && (v == CellSpent || v == CellWater)) {
                    ++redCoins;
                    continue;
                }
            }
            v = CellEmpty;
        }
    }
    return redCoins;
}

void ResetPlayer(int32_t entryMode) {
    CPlayer& p = Player;
    const CharacterInfo& ch = ChosenCharacter();
    p.X = GameState.RestartX;
    p.Y = GameState.RestartY;
    p.VX = 0;
    p.VY = 0;
    p.JumpHeight = 0;
    p.Facing = 1;
    p.JumpTime = 0;
    p.RunCounter = 0;
    p.MotionState = 0;
    p.Airborne = 1;
    p.Jumping = 0;
    p.ActionTime = 0;
    for (int i = 0; i < ActionSlotCount; ++i) {
        p.SlotState[i] = 0;
        p.SlotUseTime[i] = 0;
    }
    p.DeathCause = 0;
    p.Invincible = 0;
    p.HurtTime = 0;
    p.KnockbackTimer = 0;
    if (entryMode == EntryFresh) p.PipeState = 0;
    p.WaterState = 0;
    p.Control = 1;
    p.FloorPush = 0;
    p.SlideTimer = 0;
    p.CartState = 0;
    p.MidairJumps = 0;
    p.SetHitRect(8, 24, 2, 32);
    p.SplashSoundOn = 0;
    for (WaterSplash& s : p.Splashes) s.Active = 0;

    // Through a stage pipe the player keeps hit points, gear, gauges, keys and items.
    if (entryMode != EntryPipe) {
        p.SelectedGear = 0;
        p.Gear[0] = 1;
        for (int i = 1; i < ActionSlotCount; ++i) p.Gear[i] = ch.StartingGear[i] != 0 ? 2 : 0;
        p.StarActive = 0;
        p.CanStomp = 0;
        p.HasPermanentItem1 = 0;
        p.HasPermanentItem2 = 0;
        p.OptionCount = 0;
        for (int32_t& k : p.Keys) k = 0;
        p.Hp = ch.InitialHP;
        for (int32_t& g : p.Gauge) g = 0;
        p.Gauge[0] = 100;
    } else {
        GameState.StageEntryMode = EntryRunning;
    }

    for (CPlayer::CFireball& s : p.Shots) {
        s.Active = 0;
        s.Age = 0;
    }
    p.Grenade.Active = 0;
    if (GameState.StageEntryMode == EntryFresh) p.Grenade.Hp = ch.StartingGear[4];
    ResetPlayerTrails();
}

void ResetPools() {
    for (CEnemy& e : Enemies) {
        e.Active = 0;
        e.Age = 0;
        e.DrawLayer = 0;
    }
    for (CMovableObject& s : EnemyShots) {
        s.Active = 0;
        s.Age = 0;
        s.Dir = 0;
        s.Rotation = 0.0;
        s.State = 0;
        s.Alpha = 0;
        s.DrawLayer = 0;
    }
    for (CMovableObject& o : MapObjects) {
        o.Active = 0;
        o.Age = 0;
        o.Alive = 0;
        o.DrawLayer = 0;
    }
}

void ResetWind() {
    Wind.Active = 0;
    Wind.Direction = 0;
    for (WindParticle& p : Wind.Particles) {
        p.X = -110;
        p.Speed = 0;
    }
}

// Never left of or above the stage, also on a stage narrower or lower than the screen.
double ClampScroll(double v, int32_t stagePixels, int32_t screenPixels) {
    v = std::min(v, static_cast<double>(stagePixels - screenPixels));
    return std::max(v, 0.0);
}

void RunStageStep(int stage) {
    Player.Update();
    ScanMapChips(MapCodes);
    UpdateMapObjects();
    UpdateEnemies();
    UpdateEnemyShots();
    UpdateStageTimers(stage);
}

bool IsPlaying(int handle) {
    return handle != -1 && CheckSoundMem(handle) == 1;
}

// The camera's glide back to the follow position once a beaten boss is gone.
void UpdateCameraReturn() {
    const StageInfo& stage = CurrentStageInfo();
    const int32_t w = ScreenWidth;
    const int32_t mw = ScreensAcross(stage) * ScreenPixels;
    int32_t scroll = TruncToInt(ScrollX);
    if (CameraReturnStep == 0) {
        CameraReturnX = scroll;
        if (stage.ScrollMode == ScrollFollow) {
            const int32_t a = w * 3 / 8;
            const int32_t b = w * 4 / 8;
            int32_t target = scroll;
            if (a > Player.X) {
                target = 0;
            } else if (mw - b < Player.X) {
                target = mw - w;
            } else {
                const int32_t x = TruncToInt(Player.X);
                if (x < scroll + a)
                    target = x - a;
                else if (x > scroll + b)
                    target = x - b;
            }
            CameraReturnX = std::max(std::min(target, mw - w), 0);
        }
        CameraReturnStep = 1;
    }
    if (CameraReturnStep == 1) {
        if (scroll < CameraReturnX) {
            scroll += 5;
            if (scroll >= CameraReturnX) {
                scroll = CameraReturnX;
                CameraReturnStep = 2;
            }
        } else if (scroll > CameraReturnX) {
            scroll -= 5;
            if (scroll <= CameraReturnX) {
                scroll = CameraReturnX;
                CameraReturnStep = 2;
            }
        } else {
            CameraReturnStep = 2;
        }
        ScrollX = scroll;
    }
    if (CameraReturnStep == 2) {
        GameState.BossDefeated = 0;
        GameState.BattleLock = 0;
        CameraReturnStep = 0;
        CameraReturnX = 0;
        const int muteki = BgmHandles[BgmMuteki];
        if (BgmHandles[BgmVsBoss] != -1 && !IsPlaying(muteki)) StopStageMusic();
        if (Player.StarActive == 1 && muteki != -1) {
            if (!IsPlaying(muteki)) PlayBgm(muteki, DX_PLAYTYPE_LOOP);
        } else {
            const int music = stage.BackgroundMusic;
            if (music != -1 && !IsPlaying(music)) PlayBgm(music, DX_PLAYTYPE_LOOP);
        }
    }
}

void UpdatePause() {
    if (ChosenCharacter().ActionMode == 0 && KeyStates[KeyC] == KeyPressed) {
        Player.SelectedGear = NextOwnedGear(Player.SelectedGear);
    }
    if (KeyStates[KeyT] == KeyPressed) {
        // Back to the stage select like every other way back: the high score keeps this game's.
        StartNewGame();
        GameState.Scene = SceneStageSelect;
        StopStageMusic();
        StopSoundMem(SeHandles[SeGameover]);
        StopBgm(BgmHandles[BgmGameOver]);
        GameState.Paused = 0;
        GameState.GameOverTimer = 0;
        if (BgmHandles[BgmMenu] != -1) PlayBgm(BgmHandles[BgmMenu], DX_PLAYTYPE_LOOP);
    }
    if (KeyStates[KeyS] == KeyPressed) GameState.Paused = 0;
}

void RespawnParticle(WindParticle& p, int32_t x) {
    p.X = x;
    p.Y = GetRand(200) * 400 / 200;
    const int32_t speed = 10 + 5 * GetRand(4);
    p.Speed = Wind.Direction % 2 == 0 ? -speed : speed; // -(-1)^Direction: left for 0, right for 1
}

void UpdateWind() {
    const int32_t w = ScreenWidth;
    for (int32_t i = 0; i < WindParticleCount; ++i) {
        WindParticle& p = Wind.Particles[i];
        if (p.X < -110) {
            if (Wind.Active == 1) RespawnParticle(p, w);
        } else if (p.X > w + 80) {
            if (Wind.Active == 1) RespawnParticle(p, -100);
        } else {
            p.X += p.Speed;
            p.Y += 2 + (i % 2);
        }
    }
    if (Wind.Active == 1) {
        const int32_t x = Wind.Col * CellSize;
        const int32_t y = Wind.Row * CellSize;
        int32_t sx = 0;
        int32_t sy = 0;
        const bool inArea = WorldToScreen(x, y, &sx, &sy);
        const int32_t scroll = TruncToInt(ScrollX);
        if (!inArea || x < scroll - 128 || x > scroll + w + 128) Wind.Active = 0;
    }
}

} // namespace

void StartStage() {
    StageInfo& stage = CurrentStageInfo();
    GameState.FrameCount = 0;

    const int32_t redCoins = ClearCellsForStart();
    const int32_t screensX = ScreensAcross(stage);
    const int32_t screensY = ScreensDown(stage);
    for (int32_t sr = 0; sr < screensY; ++sr)
        for (int32_t sc = 0; sc < screensX; ++sc)
            for (int32_t r = 0; r < MapScreenCells; ++r)
                for (int32_t c = 0; c < MapScreenCells; ++c) {
                    const int32_t row = sr * MapScreenCells + r;
                    const int32_t col = sc * MapScreenCells + c;
                    const int32_t code = MapCodes[sr][sc][r][c];
                    if (code == MapPlayerStart) {
                        stage.StartX = col * CellSize;
                        stage.StartY = row * CellSize;
                    } else {
                        WriteStartCell(row, col, code);
                    }
                }

    if (GameState.CheckpointReached != 1) {
        if (GameState.StageEntryMode > EntryFresh) {
            // The mouth of the pipe the player came up through.
            const int32_t images[2] = {17, 18};
            AddSprites(StageDrawList, GameState.RestartX - 16, GameState.RestartY, 7, DrawBlock, 2, 1,
                       images);
        } else {
            GameState.RestartX = stage.StartX;
            GameState.RestartY = stage.StartY;
        }
        GameState.RedCoins = 0;
    } else {
        GameState.RedCoins = redCoins;
    }

    GameState.BattleLock = 0;
    GameState.BossDefeated = 0;
    GameState.EnemiesToBeat = 0;
    GameState.ExtraTime = 0;
    if (GameState.StageEntryMode == EntryFresh || Player.Hp <= 0) GameState.BlockCoinTimer = 0;
    // A goal or a camera glide left pending by the last stage must not act in this one.
    GoalStarTime = 0;
    RedCoinGoalTime = 0;
    CameraReturnStep = 0;
    CameraReturnX = 0;
    PendingPipeStage = 0;

    ResetPlayer(GameState.StageEntryMode);
    ResetPools();
    ResetWind();

    if (stage.BackgroundMusic != -1) {
        StopBgm(stage.BackgroundMusic);
        PlayBgm(stage.BackgroundMusic, DX_PLAYTYPE_LOOP);
    }

    ScrollX = ClampScroll(GameState.RestartX - ScreenWidth * 3 / 8 + 1, screensX * ScreenPixels, ScreenWidth);
    ScrollY =
        ClampScroll(GameState.RestartY - ScreenHeight * 5 / 8 - 1, screensY * ScreenPixels, ScreenHeight);
}

void UpdateStage(int stage) {
    if (GameState.Paused) {
        UpdatePause();
        return;
    }
    if (GameState.Ready == 1) {
        // Enemies and items stand in place from the first frame, then the world waits for READY.
        if (GameState.FrameCount == 0) {
            RunStageStep(stage);
        } else if (GameState.FrameCount == 1) {
            ScanMapChips(MapCodes);
            UpdateMapObjects();
        }
        if (--GameState.ReadyCountdown <= 0) {
            GameState.Ready = 0;
            GameState.ReadyCountdown = ReadyFrames;
        }
        GameState.FrameCount++;
    } else if (!GameState.BossDefeated) {
        RunStageStep(stage);
        GameState.FrameCount++;
    } else {
        ScanMapChips(MapCodes);
        UpdateCameraReturn();
    }
}

void UpdateStageTimers(int stage) {
    const StageInfo& info = (stage >= 0 && stage <= StageCount) ? Stages[stage] : Stages[0];
    if (GameState.Coins >= 100) {
        GameState.Lives++;
        RestartSe(Se1up);
        GameState.Coins -= 100;
    }
    if (info.TimeMax != 0) {
        const int32_t remaining = info.TimeMax - GameState.FrameCount / 60 + GameState.ExtraTime;
        if (remaining <= 0) {
            // The death jump starts from its beginning in the first frame of the time-out.
            if (remaining == 0 && Player.Hp > 0) Player.JumpTime = 0;
            Player.Hp = 0;
        }
    }
    if (GameState.StageEntryMode == EntryPipe) {
        if (PendingPipeStage != 0) {
            GameState.StageNo = PendingPipeStage;
            PendingPipeStage = 0;
            char name[32];
            StageFileName(GameState.StageNo, name, sizeof name);
            LoadStageFile(name, GameState.StageNo);
        }
        StartStage();
    }
    UpdateWind();
    if (GameState.BlockCoinTimer > 0) {
        if (--GameState.BlockCoinTimer == 0) RestartSe(SeSwitch);
    }
}

void RequestStageFromPipe(int stage) {
    PendingPipeStage = (stage >= 1 && stage <= StageCount) ? stage : 1;
}

int StopStageMusic() {
    const int music = CurrentStageInfo().BackgroundMusic;
    if (music != -1) StopBgm(music);
    StopBgm(BgmHandles[BgmMuteki]);
    StopBgm(BgmHandles[BgmVsBoss]);
    StopBgm(BgmHandles[BgmMissionGate]);
    for (const BossInfo& b : Bosses) StopBgm(b.BGM);
    StopSoundMem(SeHandles[SeSpark]);
    return 0;
}
