// Draws the menu bar, the dialogs and the message box with Dear ImGui into the game window, after
// the game screen and before the present, and turns what the player does there into the queued
// actions of the dialog model. Keys typed while a dialog has the focus never reach the game.
#include "platform/dialogs.h"
#include "platform/dialogs_internal.h"
#include "platform/platform_internal.h"
#include "platform/window_hooks.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr float FontPixels = 12.0f; // the dialogs' 9-point font on a 96-dpi screen
constexpr float FramePadX = 4.0f, FramePadY = 3.0f;
constexpr float DluX = 1.6f, DluY = 1.6f; // pixels per dialog unit at that font

struct LayerRecord {
    bool Hooked = false;
    bool Ready = false; // ImGui set up for the current window
    bool InFrame = false;
    bool KeyboardTaken = false; // a dialog, the message box or an open menu has the focus
    bool RoutedFocused = false;
    bool AnyPopupOpen = false;
    bool MessageBoxWasShown = false;
    Uint32 WakeType = 0;
    bool WakePending = false;
    int MeasuredBarHeight = 0;
    bool CaptureRequested = false;
    std::vector<uint32_t> Captured;
    int CapturedW = 0, CapturedH = 0;
    ImVector<ImWchar> GlyphRanges;
    // Every character the atlas was asked to hold: ASCII and the texts of the menu, the dialogs
    // and the message box, more added as texts with new characters come up.
    ImFontGlyphRangesBuilder Glyphs;
    // The menu bar as a picture, drawn again only when ImGui's drawing of it changes.
    SDL_Texture* Bar = nullptr;
    int BarW = 0, BarH = 0;
    uint64_t BarSignature = 0;
};

LayerRecord Layer;

ImVec2 Dlu(float x, float y) {
    return ImVec2(x * DluX, y * DluY);
}

// "ファイル(&F)" as a menu shows it: the mnemonic marks go, "&&" stays one "&".
std::string MenuLabel(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '&') {
            if (p[1] == '&') out += '&', ++p;
            continue;
        }
        out += *p;
    }
    return out;
}

// Adds the characters of text to the wanted set; true when one of them was not in it.
bool WantGlyphs(const char* text) {
    bool added = false;
    const char* end = text + std::strlen(text);
    for (const char* p = text; p < end;) {
        unsigned int c = 0;
        const int n = ImTextCharFromUtf8(&c, p, end);
        if (n <= 0) break;
        p += n;
        if (c == 0 || c > IM_UNICODE_CODEPOINT_MAX) continue;
        if (!Layer.Glyphs.GetBit(c)) {
            Layer.Glyphs.AddChar(static_cast<ImWchar>(c));
            added = true;
        }
    }
    return added;
}

// The texts that can show now: captions, control texts, the entries of every list (shown when it
// opens, and the chosen one in the closed box), the menu lines and the message box. True when one
// brought a character the atlas lacks.
bool WantShownGlyphs() {
    bool added = false;
    for (const auto& d : LiveDialogs()) {
        added |= WantGlyphs(d->Text.c_str());
        for (const auto& c : d->Controls) {
            added |= WantGlyphs(c->Text.c_str());
            for (const std::string& entry : c->Items) added |= WantGlyphs(entry.c_str());
        }
    }
    int count = 0;
    if (const MenuItemTemplate* items = InstalledMenu(&count))
        for (int i = 0; i < count; ++i)
            if (items[i].Text) added |= WantGlyphs(items[i].Text);
    if (MessageBoxState.Shown) {
        added |= WantGlyphs(MessageBoxState.Text.c_str());
        added |= WantGlyphs(MessageBoxState.Caption.c_str());
    }
    return added;
}

// The atlas holds only the characters that can show: a full Japanese set would cost a large
// texture and its build at start-up for a few dozen characters.
void LoadFonts(ImGuiIO& io) {
    Layer.Glyphs.AddRanges(io.Fonts->GetGlyphRangesDefault());
    WantGlyphs("ヴァージョン情報ルカンダ３仮ｷｬﾝｾﾙ");
    WantShownGlyphs();
    Layer.GlyphRanges.clear();
    Layer.Glyphs.BuildRanges(&Layer.GlyphRanges);
    const char* paths[] = {"/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
                           "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                           "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"};
    for (const char* path : paths) {
        if (access(path, R_OK) != 0) continue;
        ImFontConfig config;
        config.OversampleH = 1;
        config.PixelSnapH = true;
        if (io.Fonts->AddFontFromFileTTF(path, FontPixels, &config, Layer.GlyphRanges.Data)) return;
    }
    io.Fonts->AddFontDefault();
}

// A text set while the game runs brought new characters: the atlas is built again with them
// before the frame that shows it.
void RebuildFontsIfNeeded() {
    if (!WantShownGlyphs()) return;
    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplSDLRenderer_DestroyFontsTexture();
    io.Fonts->Clear();
    LoadFonts(io);
    Layer.BarSignature = 0;
}

void StartImGui(SDL_Window* window, SDL_Renderer* renderer) {
    if (Layer.Ready) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the layout is written into the game's folder
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    ImGui::StyleColorsLight();
    ImGuiStyle& style = ImGui::GetStyle();
    style.FramePadding = ImVec2(FramePadX, FramePadY);
    style.DisplaySafeAreaPadding = ImVec2(0, 0);
    style.WindowRounding = 0;
    style.FrameRounding = 0;
    style.ScrollbarRounding = 0;
    style.GrabRounding = 0;
    style.WindowBorderSize = 1;
    style.ItemSpacing = ImVec2(8, 4);
    LoadFonts(io);
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    ImGui_ImplSDLRenderer_Init(renderer);
    Layer.WakeType = SDL_RegisterEvents(1);
    if (Layer.WakeType == static_cast<Uint32>(-1)) Layer.WakeType = 0;
    Layer.WakePending = false;
    Layer.MeasuredBarHeight = 0;
    Layer.Ready = true;
    // The bar's room above the game screen is known now.
    PlatformSetMenuBarHeight(PlatformMenuBarShown() ? MenuBarPixels() : 0);
}

void StopImGui() {
    if (!Layer.Ready) return;
    if (Layer.Bar) SDL_DestroyTexture(Layer.Bar);
    Layer.Bar = nullptr;
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    Layer.Ready = false;
    Layer.KeyboardTaken = false;
    Layer.WakeType = 0;
}

void Lifecycle(SDL_Window* window, SDL_Renderer* renderer) {
    if (window && renderer)
        StartImGui(window, renderer);
    else
        StopImGui();
}

bool IsDialogKey(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT || e.type == SDL_TEXTEDITING;
}

bool EventHook(const SDL_Event& e) {
    if (Layer.WakeType != 0 && e.type == Layer.WakeType) {
        Layer.WakePending = false;
        PlatformDeliverDialogActions();
        return true;
    }
    if (!Layer.Ready) return false;
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (!IsDialogKey(e) || !Layer.KeyboardTaken) return false;
    // Enter and Esc act on the routed dialog as its OK and Cancel buttons, unless a
    // drop-down list is open, which takes them itself.
    HWND routed = RoutedDialog();
    if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && routed && Layer.RoutedFocused && !Layer.AnyPopupOpen) {
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_RETURN || k == SDLK_KP_ENTER) PlatformDialogKey(routed, DialogKeyEnter);
        if (k == SDLK_ESCAPE) PlatformDialogKey(routed, DialogKeyEsc);
    }
    return true;
}

void DrawGroupBox(ImDrawList* draw, ImVec2 at, ImVec2 size, const char* label) {
    const ImU32 line = ImGui::GetColorU32(ImGuiCol_Border);
    const float top = at.y + FontPixels / 2;
    draw->AddRect(ImVec2(at.x, top), ImVec2(at.x + size.x, at.y + size.y), line);
    ImVec2 textSize = ImGui::CalcTextSize(label);
    ImVec2 textAt(at.x + 6, at.y);
    draw->AddRectFilled(ImVec2(textAt.x - 2, textAt.y),
                        ImVec2(textAt.x + textSize.x + 2, textAt.y + textSize.y),
                        ImGui::GetColorU32(ImGuiCol_WindowBg));
    draw->AddText(textAt, ImGui::GetColorU32(ImGuiCol_Text), label);
}

// A scroll bar control: arrows step by a line, the track beside the thumb by a page, the thumb
// drags. The dialog procedure moves the thumb; while dragging, the bar shows where the mouse is.
void DrawScrollBar(HWND dialog, PlatformWindowRecord& bar, ImVec2 at, ImVec2 size) {
    const int id = bar.Control->Id;
    const float h = size.y;
    const float trackX = at.x + h;
    const float trackW = std::max(1.0f, size.x - 2 * h);
    const float thumbW = std::min(h, trackW);
    const int range = bar.ScrollMax - bar.ScrollMin;
    auto thumbXOf = [&](int pos) {
        float f = range > 0 ? static_cast<float>(pos - bar.ScrollMin) / range : 0.0f;
        return trackX + f * (trackW - thumbW);
    };
    ImGui::PushID(id);
    ImGui::PushButtonRepeat(true);
    ImGui::SetCursorScreenPos(at);
    if (ImGui::ArrowButtonEx("left", ImGuiDir_Left, ImVec2(h, h)))
        PlatformDialogScroll(dialog, id, SB_LINELEFT, 0);
    if (ImGui::IsItemDeactivated()) PlatformDialogScroll(dialog, id, SB_ENDSCROLL, 0);
    ImGui::SetCursorScreenPos(ImVec2(at.x + size.x - h, at.y));
    if (ImGui::ArrowButtonEx("right", ImGuiDir_Right, ImVec2(h, h)))
        PlatformDialogScroll(dialog, id, SB_LINERIGHT, 0);
    if (ImGui::IsItemDeactivated()) PlatformDialogScroll(dialog, id, SB_ENDSCROLL, 0);

    ImGui::SetCursorScreenPos(ImVec2(trackX, at.y));
    const bool pressed = ImGui::InvisibleButton("track", ImVec2(trackW, h));
    const float mouseX = ImGui::GetIO().MousePos.x;
    if (ImGui::IsItemActivated()) {
        float thumbX = thumbXOf(bar.ScrollPos);
        bar.Dragging = mouseX >= thumbX && mouseX < thumbX + thumbW;
        bar.DragOffset = mouseX - thumbX;
        bar.DragPos = bar.ScrollPos;
    }
    if (bar.Dragging && ImGui::IsItemActive()) {
        float span = trackW - thumbW;
        float f = span > 0 ? (mouseX - bar.DragOffset - trackX) / span : 0.0f;
        int pos = bar.ScrollMin + static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * range));
        if (pos != bar.DragPos) {
            bar.DragPos = pos;
            PlatformDialogScroll(dialog, id, SB_THUMBTRACK, pos);
        }
    } else if (pressed && !bar.Dragging) {
        float thumbX = thumbXOf(bar.ScrollPos);
        if (mouseX < thumbX) PlatformDialogScroll(dialog, id, SB_PAGELEFT, 0);
        if (mouseX >= thumbX + thumbW) PlatformDialogScroll(dialog, id, SB_PAGERIGHT, 0);
    }
    if (ImGui::IsItemDeactivated()) {
        if (bar.Dragging) PlatformDialogScroll(dialog, id, SB_THUMBPOSITION, bar.DragPos);
        PlatformDialogScroll(dialog, id, SB_ENDSCROLL, 0);
        bar.Dragging = false;
    }
    ImGui::PopButtonRepeat();

    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(ImVec2(trackX, at.y), ImVec2(trackX + trackW, at.y + h),
                        ImGui::GetColorU32(ImGuiCol_ScrollbarBg));
    const int shown = bar.Dragging ? bar.DragPos : bar.ScrollPos;
    const float thumbX = thumbXOf(shown);
    ImGuiCol grab = bar.Dragging
                        ? ImGuiCol_ScrollbarGrabActive
                        : (ImGui::IsItemHovered() ? ImGuiCol_ScrollbarGrabHovered : ImGuiCol_ScrollbarGrab);
    draw->AddRectFilled(ImVec2(thumbX, at.y + 1), ImVec2(thumbX + thumbW, at.y + h - 1),
                        ImGui::GetColorU32(grab));
    ImGui::PopID();
}

void DrawControl(HWND dialog, PlatformWindowRecord& c, ImVec2 origin) {
    const DialogControlTemplate& t = *c.Control;
    ImVec2 at(origin.x + t.X * DluX, origin.y + t.Y * DluY);
    ImVec2 size = Dlu(static_cast<float>(t.Width), static_cast<float>(t.Height));
    const float frameH = ImGui::GetFrameHeight();
    const ImVec2 centred(at.x, at.y + std::max(0.0f, (size.y - frameH) / 2));
    ImGui::PushID(t.Id);
    switch (t.Kind) {
    case ControlGroupBox: DrawGroupBox(ImGui::GetWindowDrawList(), at, size, c.Text.c_str()); break;
    case ControlStatic:
        ImGui::SetCursorScreenPos(at);
        ImGui::TextUnformatted(c.Text.c_str());
        break;
    case ControlPushButton:
        ImGui::SetCursorScreenPos(at);
        ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0f);
        if (ImGui::Button(c.Text.c_str(), size)) PlatformDialogClick(dialog, t.Id);
        ImGui::PopStyleVar();
        break;
    case ControlCheckBox: {
        bool v = c.Check == BST_CHECKED;
        ImGui::SetCursorScreenPos(centred);
        if (ImGui::Checkbox(c.Text.c_str(), &v)) PlatformDialogClick(dialog, t.Id);
        break;
    }
    case ControlRadioButton:
        ImGui::SetCursorScreenPos(centred);
        if (ImGui::RadioButton(c.Text.c_str(), c.Check == BST_CHECKED)) PlatformDialogClick(dialog, t.Id);
        break;
    case ControlComboBox: {
        // The height in the template is that of the open list; the closed box is one line.
        const char* preview = c.Selected >= 0 && c.Selected < static_cast<int>(c.Items.size())
                                  ? c.Items[static_cast<size_t>(c.Selected)].c_str()
                                  : "";
        float widest = 0;
        for (const std::string& s : c.Items) widest = std::max(widest, ImGui::CalcTextSize(s.c_str()).x);
        ImGui::SetCursorScreenPos(at);
        ImGui::SetNextItemWidth(std::max(size.x, widest + frameH + 2 * FramePadX));
        if (ImGui::BeginCombo("##list", preview, ImGuiComboFlags_HeightLarge)) {
            for (size_t i = 0; i < c.Items.size(); ++i) {
                ImGui::PushID(static_cast<int>(i));
                if (ImGui::Selectable(c.Items[i].c_str(), static_cast<int>(i) == c.Selected))
                    PlatformDialogChoose(dialog, t.Id, static_cast<int>(i));
                ImGui::PopID();
            }
            ImGui::EndCombo();
        }
        break;
    }
    case ControlHorzScrollBar: DrawScrollBar(dialog, c, at, size); break;
    }
    ImGui::PopID();
}

void DrawDialog(PlatformWindowRecord& d) {
    const DialogTemplate& t = *d.Template;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float titleH = ImGui::GetFrameHeight();
    const ImVec2 content = Dlu(static_cast<float>(t.Width), static_cast<float>(t.Height));
    if (!d.Placed) {
        // First showing: in the middle of the window, as large as the template (or the window).
        ImVec2 size(std::min(content.x + 2, display.x), std::min(content.y + titleH + 2, display.y));
        ImGui::SetNextWindowSize(size, ImGuiCond_Always);
        ImGui::SetNextWindowPos(ImVec2(display.x / 2, display.y / 2), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
        d.Placed = true;
    }
    if (d.Raise) {
        ImGui::SetNextWindowFocus();
        d.Raise = false;
    }
    ImGui::SetNextWindowContentSize(content);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_HorizontalScrollbar;
    if (!t.MinimizeBox) flags |= ImGuiWindowFlags_NoCollapse;
    const bool routed = &d == RoutedDialog();
    if (!routed) flags |= ImGuiWindowFlags_NoNavInputs;
    std::string title = d.Text + "###dialog" + std::to_string(d.Serial);
    bool open = true;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    const bool expanded = ImGui::Begin(title.c_str(), &open, flags);
    ImGui::PopStyleVar();
    if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows)) {
        Layer.KeyboardTaken = true;
        if (routed) Layer.RoutedFocused = true;
    }
    if (expanded) {
        const ImVec2 origin = ImGui::GetCursorScreenPos();
        ImGui::PushID(d.Serial);
        for (const auto& c : d.Controls) DrawControl(&d, *c, origin);
        ImGui::PopID();
        // Keeps the scrolled area as large as the dialog.
        ImGui::SetCursorScreenPos(ImVec2(origin.x + content.x - 1, origin.y + content.y - 1));
        ImGui::Dummy(ImVec2(1, 1));
    }
    ImGui::End();
    if (!open) PlatformDialogCloseBox(&d);
}

void DrawMessageBox() {
    MessageBoxRecord& box = MessageBoxState;
    if (!box.Shown) {
        Layer.MessageBoxWasShown = false;
        return;
    }
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    if (!Layer.MessageBoxWasShown) {
        ImGui::SetNextWindowPos(ImVec2(display.x / 2, display.y / 2), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
        ImGui::SetNextWindowFocus();
        Layer.MessageBoxWasShown = true;
    }
    bool open = true;
    std::string title = box.Caption + "###messagebox";
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(16, 14));
    ImGui::Begin(title.c_str(), &open,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings);
    ImGui::PopStyleVar();
    if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows)) Layer.KeyboardTaken = true;
    const float icon = 32;
    ImVec2 at = ImGui::GetCursorScreenPos();
    if (box.Type & MB_ICONINFORMATION) {
        ImDrawList* draw = ImGui::GetWindowDrawList();
        ImVec2 centre(at.x + icon / 2, at.y + icon / 2);
        draw->AddCircleFilled(centre, icon / 2, IM_COL32(30, 100, 200, 255), 24);
        draw->AddCircleFilled(ImVec2(centre.x, centre.y - 8), 2.5f, IM_COL32_WHITE, 12);
        draw->AddRectFilled(ImVec2(centre.x - 2, centre.y - 3), ImVec2(centre.x + 2, centre.y + 10),
                            IM_COL32_WHITE);
        ImGui::Dummy(ImVec2(icon, icon));
        ImGui::SameLine(0, 14);
    }
    ImGui::BeginGroup();
    ImGui::TextUnformatted(box.Text.c_str());
    ImGui::EndGroup();
    ImGui::Spacing();
    const float buttonW = 80;
    float width = ImGui::GetWindowContentRegionMax().x - ImGui::GetWindowContentRegionMin().x;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (width - buttonW) / 2));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0f);
    bool ok = ImGui::Button("OK", ImVec2(buttonW, 0));
    ImGui::PopStyleVar();
    if (ImGui::IsWindowFocused() && (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter)) ||
                                     ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))))
        ok = true;
    ImGui::End();
    if (ok || !open) PlatformMessageBoxOk();
}

void DrawMenuBar() {
    if (!PlatformMenuBarShown()) return;
    int count = 0;
    const MenuItemTemplate* items = InstalledMenu(&count);
    if (!items || !ImGui::BeginMainMenuBar()) return;
    const int height = static_cast<int>(std::lround(ImGui::GetWindowHeight()));
    if (height > 0 && height != Layer.MeasuredBarHeight) {
        Layer.MeasuredBarHeight = height;
        if (PlatformMenuBarHeight() != height) PlatformSetMenuBarHeight(height);
    }
    for (int i = 0; i < count;) {
        if (items[i].Depth != 0) {
            ++i;
            continue;
        }
        std::string label = MenuLabel(items[i].Text) + "##menu" + std::to_string(i);
        const int first = ++i;
        while (i < count && items[i].Depth != 0) ++i;
        if (ImGui::BeginMenu(label.c_str())) {
            Layer.KeyboardTaken = true;
            for (int k = first; k < i; ++k) {
                if (!items[k].Text) {
                    ImGui::Separator();
                    continue;
                }
                std::string item = MenuLabel(items[k].Text) + "##item" + std::to_string(k);
                if (ImGui::MenuItem(item.c_str())) PlatformMenuChoose(items[k].Command);
            }
            ImGui::EndMenu();
        }
    }
    ImGui::EndMainMenuBar();
}

bool AnythingToDraw() {
    if (PlatformMenuBarShown() || MessageBoxState.Shown) return true;
    for (const auto& d : LiveDialogs())
        if (d->Visible) return true;
    return false;
}

void Capture(SDL_Renderer* renderer) {
    Layer.CaptureRequested = false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    Layer.Captured.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, Layer.Captured.data(), w * 4) !=
        0) {
        Layer.Captured.clear();
        w = h = 0;
    }
    Layer.CapturedW = w;
    Layer.CapturedH = h;
}

uint64_t Mix(uint64_t h, const void* data, size_t bytes) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    for (; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    return h;
}

// Everything that decides the pixels ImGui draws.
uint64_t Signature(const ImDrawData& dd) {
    uint64_t h = 0xCBF29CE484222325ull;
    h = Mix(h, &dd.DisplaySize, sizeof dd.DisplaySize);
    for (int n = 0; n < dd.CmdListsCount; ++n) {
        const ImDrawList& list = *dd.CmdLists[n];
        h = Mix(h, list.VtxBuffer.Data, static_cast<size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
        h = Mix(h, list.IdxBuffer.Data, static_cast<size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& c : list.CmdBuffer) {
            h = Mix(h, &c.ClipRect, sizeof c.ClipRect);
            h = Mix(h, &c.TextureId, sizeof c.TextureId);
            h = Mix(h, &c.ElemCount, sizeof c.ElemCount);
            h = Mix(h, &c.IdxOffset, sizeof c.IdxOffset);
            h = Mix(h, &c.VtxOffset, sizeof c.VtxOffset);
            const bool callback = c.UserCallback != nullptr;
            h = Mix(h, &callback, sizeof callback);
        }
    }
    return h;
}

// With only the menu bar to show over the black strip above the game screen, its triangles are
// drawn into a picture of the strip once, on black as the window has there, and the picture is
// copied on the frames after, until the bar's drawing changes (a hover, a new width).
bool DrawBarFromPicture(SDL_Renderer* renderer, ImDrawData* dd) {
    if (!ShortcutsOn() || !PlatformMenuBarShown() || MessageBoxState.Shown || Layer.AnyPopupOpen)
        return false;
    for (const auto& d : LiveDialogs())
        if (d->Visible) return false;
    int w = 0, h = MenuBarPixels();
    if (SDL_GetRendererOutputSize(renderer, &w, nullptr) != 0 || w <= 0 || h <= 0) return false;
    if (PlatformGameViewport().y < h || PlatformMenuBarHeight() != h) return false;
    const uint64_t signature = Signature(*dd);
    if (!Layer.Bar || Layer.BarW != w || Layer.BarH != h || Layer.BarSignature != signature) {
        if (!Layer.Bar || Layer.BarW != w || Layer.BarH != h) {
            if (Layer.Bar) SDL_DestroyTexture(Layer.Bar);
            Layer.Bar = SDL_CreateTexture(renderer, ScreenPixelFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
            if (!Layer.Bar) return false;
            SDL_SetTextureBlendMode(Layer.Bar, SDL_BLENDMODE_NONE);
            Layer.BarW = w;
            Layer.BarH = h;
        }
        if (SDL_SetRenderTarget(renderer, Layer.Bar) != 0) return false;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        ImGui_ImplSDLRenderer_RenderDrawData(dd);
        SDL_SetRenderTarget(renderer, nullptr);
        Layer.BarSignature = signature;
    }
    SDL_Rect strip{0, 0, w, h};
    SDL_RenderCopy(renderer, Layer.Bar, nullptr, &strip);
    return true;
}

void OverlayHook(SDL_Renderer* renderer) {
    if (Layer.Ready && !Layer.InFrame && AnythingToDraw()) {
        Layer.InFrame = true;
        Layer.KeyboardTaken = false;
        Layer.RoutedFocused = false;
        RebuildFontsIfNeeded();
        ImGui_ImplSDLRenderer_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        DrawMenuBar();
        for (const auto& d : LiveDialogs())
            if (d->Visible) DrawDialog(*d);
        DrawMessageBox();
        Layer.AnyPopupOpen = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopup);
        if (Layer.AnyPopupOpen) Layer.KeyboardTaken = true;
        ImGui::Render();
        if (!DrawBarFromPicture(renderer, ImGui::GetDrawData()))
            ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        // The font's pixels live in the renderer's texture from the first frame on: the atlas's
        // own copies and the font file it was built from are not needed again.
        ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
        if (atlas.TexID && (atlas.TexPixelsAlpha8 || atlas.TexPixelsRGBA32)) {
            atlas.ClearTexData();
            atlas.ClearInputData();
        }
        Layer.InFrame = false;
    } else if (!AnythingToDraw()) {
        Layer.KeyboardTaken = false;
        Layer.RoutedFocused = false;
    }
    if (Layer.CaptureRequested) Capture(renderer);
}

} // namespace

void InstallDialogHooks() {
    if (Layer.Hooked) return;
    Layer.Hooked = true;
    PlatformSetEventHook(EventHook);
    PlatformSetOverlayHook(OverlayHook);
    PlatformSetLifecycleHook(Lifecycle);
    // Hooked after the window came up (a test that started the platform first): set up now.
    if (PlatformWindow() && PlatformRenderer()) StartImGui(PlatformWindow(), PlatformRenderer());
}

void WakeMessageProcessing() {
    if (Layer.WakeType == 0 || Layer.WakePending || !SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e{};
    e.type = Layer.WakeType;
    if (SDL_PushEvent(&e) == 1) Layer.WakePending = true;
}

int MenuBarPixels() {
    if (Layer.MeasuredBarHeight > 0) return Layer.MeasuredBarHeight;
    return static_cast<int>(FontPixels + 2 * FramePadY);
}

} // namespace platform

using namespace platform;

void PlatformCaptureWindow() {
    Layer.CaptureRequested = true;
}

uint32_t PlatformWindowPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= Layer.CapturedW || y >= Layer.CapturedH) return 0;
    return Layer.Captured[static_cast<size_t>(y) * static_cast<size_t>(Layer.CapturedW) +
                          static_cast<size_t>(x)] &
           0xFFFFFF;
}

int PlatformCapturedWidth() {
    return Layer.CapturedW;
}
int PlatformCapturedHeight() {
    return Layer.CapturedH;
}
