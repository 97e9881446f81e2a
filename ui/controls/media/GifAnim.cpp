/*
 * Plays an animated GIF over the control. LoadImage takes the first image spec from the bkimage
 * string, opens it from the skin files or a module resource as a memory stream, and ReadFrames
 * asks GDI+ for the frame count, size and per-frame delays. PaintBackgroundImage draws the current
 * frame. The frame timer advances the frame and restarts with the next frame's delay, and
 * FollowVisibility stops or restarts it as the control is hidden or shown. Loading is lazy and
 * happens once: m_bLoadAttempted keeps paint, play and init from trying again, and UnloadImage
 * clears it so a new image loads.
 */
#include "controls/media/GifAnim.h"

#include "core/AttributeValue.h"
#include "core/ImageSpec.h"
#include "core/ResourceSettings.h"
#include "core/SkinFile.h"
#include "core/WindowManager.h"

#include <shlwapi.h>

#include <algorithm>
#include <cwchar>
#include <memory>

namespace Tarvo {

namespace {

namespace Flat = Gdiplus::DllExports;

// Gdiplus::FrameDimensionTime, spelled out: the import library does not carry it everywhere.
constexpr GUID kFrameDimensionTime = {0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};
constexpr PROPID kFrameDelayTag = 0x5100;
// Delay used for a frame whose stored delay is 0 or was never read.
constexpr UINT kZeroDelayMs = 100;
// Size limit passed to both skin reads.
constexpr DWORD kMaxGifBytes = 16 * 1024 * 1024;

Microsoft::WRL::ComPtr<IStream> StreamOf(const BYTE* pBytes, DWORD dwSize)
{
    Microsoft::WRL::ComPtr<IStream> pStream;
    // SHCreateMemStream copies the bytes, so the stream does not depend on the caller's buffer.
    *pStream.GetAddressOf() = ::SHCreateMemStream(pBytes, dwSize);
    return pStream;
}

Microsoft::WRL::ComPtr<IStream> ResourceStream(const std::wstring& name, const std::wstring& type)
{
    const HINSTANCE hModule = CResourceSettingsUI::ResourceModule();
    // Any failed step (no resource, not loaded, not locked) gives a null stream.
    const HRSRC hResource = ::FindResourceW(hModule, name.c_str(), type.c_str());
    const HGLOBAL hData = hResource != nullptr ? ::LoadResource(hModule, hResource) : nullptr;
    const void* pBytes = hData != nullptr ? ::LockResource(hData) : nullptr;
    if (pBytes == nullptr) {
        return nullptr;
    }
    return StreamOf(static_cast<const BYTE*>(pBytes), ::SizeofResource(hModule, hResource));
}

// The skin route of every image: the zip or the resource folder, then the path itself.
Microsoft::WRL::ComPtr<IStream> SkinFileStream(const std::wstring& name)
{
    SkinFileBytes bytes;
    if (CSkinFileUI::Read(name.c_str(), kMaxGifBytes, bytes) != SkinFileResult::Ok &&
        CSkinFileUI::ReadFile(name.c_str(), kMaxGifBytes, bytes) != SkinFileResult::Ok) {
        return nullptr;
    }
    return StreamOf(bytes.pData.get(), bytes.dwSize);
}

} // namespace

CGifAnimUI::CGifAnimUI() = default;

CGifAnimUI::~CGifAnimUI()
{
    // Stops the frame timer, so none stays registered for this control.
    PauseGif();
}

const wchar_t* CGifAnimUI::TypeName() const
{
    return L"GifAnimUI";
}

void* CGifAnimUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"GifAnim") == 0) {
        return this;
    }
    return CControlUI::LookupInterface(pstrName);
}

void CGifAnimUI::ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName == nullptr) {
        return;
    }
    // A null value is applied as an empty string.
    const wchar_t* v = pstrValue != nullptr ? pstrValue : L"";
    if (std::wcscmp(pstrName, L"bkimage") == 0) {
        SetBkImage(v);
    } else if (std::wcscmp(pstrName, L"autoplay") == 0) {
        SetAutoPlay(ParseAttributeBool(v));
    } else if (std::wcscmp(pstrName, L"autosize") == 0) {
        SetAutoSize(ParseAttributeBool(v));
    } else {
        CControlUI::ApplyAttribute(pstrName, pstrValue);
    }
}

void CGifAnimUI::SetBkImage(const wchar_t* pstrImage)
{
    // The same image keeps its loaded frames, current frame and timer; any change reloads from the
    // first frame.
    if (m_strBkImage == pstrImage) {
        return;
    }
    m_strBkImage = pstrImage;
    UnloadImage();
    // Without a manager, loading waits for InitializeHook, PlayGif or the first paint, because
    // UnloadImage cleared m_bLoadAttempted.
    if (m_pManager != nullptr) {
        LoadImage();
    }
    Repaint();
}

void CGifAnimUI::SetAutoSize(bool bAutoSize)
{
    m_bAutoSize = bAutoSize;
    ApplyAutoSize();
}

// The image may have been loaded, and the timer started, while the builder lent the control its
// manager; a page above it hidden since then could not stop the timer without one.
void CGifAnimUI::InitializeHook()
{
    if (!m_bLoadAttempted) {
        LoadImage();
    } else {
        FollowVisibility();
    }
}

void CGifAnimUI::SetVisible(bool bVisible)
{
    CControlUI::SetVisible(bVisible);
    FollowVisibility();
}

void CGifAnimUI::SetAncestorVisible(bool bVisible)
{
    CControlUI::SetAncestorVisible(bVisible);
    FollowVisibility();
}

// The frame timer runs exactly while a playing animation is shown, whether the player itself or
// anything above it was hidden; a hidden animation keeps its frame and goes on when shown again.
void CGifAnimUI::FollowVisibility()
{
    if (m_pManager == nullptr) {
        return;
    }
    if (!IsVisible()) {
        m_pManager->StopTimer(this, FrameTimerId);
    } else if (m_bPlaying && m_pManager->TimerElapse(this, FrameTimerId) == 0) {
        StartFrameTimer();
    }
}

void CGifAnimUI::UnloadImage()
{
    PauseGif();
    m_pImage.reset();
    m_pStream.Reset();
    m_frameDelays.clear();
    m_nFrames = 0;
    m_nCurrentFrame = 0;
    m_szImage = {0, 0};
    // Lets the next paint, play or init load again.
    m_bLoadAttempted = false;
}

void CGifAnimUI::LoadImage()
{
    // Set first, so an empty or failed image is not tried again on every paint.
    m_bLoadAttempted = true;
    if (m_strBkImage.IsEmpty()) {
        return;
    }
    const std::vector<UIImageSpec> images = ParseImageSpec(m_strBkImage, nullptr, m_rcItem);
    if (images.empty() || images.front().name.empty()) {
        return;
    }
    const UIImageSpec& image = images.front();
    // A resource type in the spec picks the module resource; without one, the name goes through
    // the skin files.
    m_pStream = image.resourceType.empty() ? SkinFileStream(image.name) : ResourceStream(image.name, image.resourceType);
    if (!m_pStream || !ReadFrames()) {
        UnloadImage();
        // UnloadImage cleared the flag, so it is set again. The control then paints like a plain
        // control and does not retry.
        m_bLoadAttempted = true;
        return;
    }
    ApplyAutoSize();
    if (m_bAutoPlay) {
        PlayGif();
    }
}

bool CGifAnimUI::ReadFrames()
{
    Gdiplus::GpImage* pImage = nullptr;
    if (Flat::GdipLoadImageFromStream(m_pStream.Get(), &pImage) != Gdiplus::Ok || pImage == nullptr) {
        return false;
    }
    // Owned from here, so a failure below is released by UnloadImage in LoadImage.
    m_pImage.reset(pImage);
    UINT nFrames = 0;
    UINT cx = 0;
    UINT cy = 0;
    if (Flat::GdipImageGetFrameCount(pImage, &kFrameDimensionTime, &nFrames) != Gdiplus::Ok || nFrames == 0 ||
        Flat::GdipGetImageWidth(pImage, &cx) != Gdiplus::Ok || Flat::GdipGetImageHeight(pImage, &cy) != Gdiplus::Ok) {
        return false;
    }
    m_nFrames = nFrames;
    m_szImage = {static_cast<LONG>(cx), static_cast<LONG>(cy)};
    // Without a readable delay property the load still succeeds, and every frame plays for
    // kZeroDelayMs.
    m_frameDelays.assign(nFrames, 0);
    UINT nSize = 0;
    if (Flat::GdipGetPropertyItemSize(pImage, kFrameDelayTag, &nSize) != Gdiplus::Ok ||
        nSize < sizeof(Gdiplus::PropertyItem)) {
        return true;
    }
    // The item is followed by its value: one 32-bit delay per frame, in 10 ms units.
    auto buffer = std::make_unique<BYTE[]>(nSize);
    auto* pItem = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.get());
    if (Flat::GdipGetPropertyItem(pImage, kFrameDelayTag, nSize, pItem) != Gdiplus::Ok || pItem->value == nullptr) {
        return true;
    }
    // Fewer delays than frames leave the rest at 0. For example, 5 frames and a 12-byte value read
    // 3 delays, so frames 3 and 4 play for 100 ms each.
    const UINT nDelays = std::min<UINT>(nFrames, pItem->length / sizeof(LONG));
    const auto* pDelays = static_cast<const LONG*>(pItem->value);
    for (UINT i = 0; i < nDelays; ++i) {
        // Negative delays count as 0.
        m_frameDelays[i] = static_cast<UINT>(std::max<LONG>(pDelays[i], 0));
    }
    return true;
}

void CGifAnimUI::ApplyAutoSize()
{
    // Nothing is resized until an image has loaded.
    if (m_bAutoSize && m_nFrames > 0) {
        SetDeclaredWidth(m_szImage.cx);
        SetDeclaredHeight(m_szImage.cy);
    }
}

UINT CGifAnimUI::FrameDelayMs(UINT nFrame) const
{
    // A stored 5 gives 50 ms. A stored 0, or an index past the delays, gives 100 ms.
    if (nFrame >= m_frameDelays.size() || m_frameDelays[nFrame] == 0) {
        return kZeroDelayMs;
    }
    // Beyond about 49 days a delay is as good as forever; the product must not wrap.
    return std::min<UINT>(m_frameDelays[nFrame], USER_TIMER_MAXIMUM / 10) * 10;
}

bool CGifAnimUI::StartFrameTimer()
{
    if (m_pManager == nullptr) {
        return false;
    }
    // Stopped first, so the new period (the current frame's delay) takes effect.
    m_pManager->StopTimer(this, FrameTimerId);
    return m_pManager->StartTimer(this, FrameTimerId, FrameDelayMs(m_nCurrentFrame));
}

bool CGifAnimUI::PlayGif()
{
    if (!m_bLoadAttempted && m_pManager != nullptr) {
        LoadImage();
    }
    // With one frame or none, this returns false and m_bPlaying is left as it was.
    if (m_nFrames < 2) {
        return false;
    }
    // A hidden control is marked playing without a timer, and FollowVisibility starts the timer
    // when it is shown. If StartTimer fails, the animation is not playing.
    m_bPlaying = IsVisible() ? StartFrameTimer() : true;
    return m_bPlaying;
}

void CGifAnimUI::PauseGif()
{
    m_bPlaying = false;
    if (m_pManager != nullptr) {
        m_pManager->StopTimer(this, FrameTimerId);
    }
}

void CGifAnimUI::StopGif()
{
    PauseGif();
    // Repaints only when the shown frame actually changes.
    if (m_nCurrentFrame != 0) {
        m_nCurrentFrame = 0;
        Repaint();
    }
}

void CGifAnimUI::OnFrameTimer()
{
    // A tick that arrives after pausing, or with too few frames, stops the timer.
    if (!m_bPlaying || m_nFrames < 2) {
        PauseGif();
        return;
    }
    // Wraps around: with 3 frames, frame 2 is followed by frame 0.
    m_nCurrentFrame = (m_nCurrentFrame + 1) % m_nFrames;
    Repaint();
    // Each tick restarts the timer with the delay of the frame just shown.
    StartFrameTimer();
}

void CGifAnimUI::HandleEvent(ControlEvent& event)
{
    if (event.type == EventTimer && event.wParam == FrameTimerId) {
        OnFrameTimer();
    }
}

void CGifAnimUI::PaintBackgroundImage(HDC hDC)
{
    if (!m_bLoadAttempted && m_pManager != nullptr) {
        LoadImage();
    }
    // An image GDI+ could not read falls back to the base background painting.
    if (!m_pImage) {
        CControlUI::PaintBackgroundImage(hDC);
        return;
    }
    Gdiplus::GpGraphics* pGraphics = nullptr;
    if (Flat::GdipCreateFromHDC(hDC, &pGraphics) != Gdiplus::Ok) {
        return;
    }
    CUIGdiplusGraphics graphics(pGraphics);
    RECT rcClip = {};
    // When the control does not overlap the area being painted, nothing is drawn.
    if (!::IntersectRect(&rcClip, &m_rcItem, &m_rcPaint)) {
        return;
    }
    Flat::GdipSetClipRectI(pGraphics, rcClip.left, rcClip.top, rcClip.right - rcClip.left, rcClip.bottom - rcClip.top,
                           Gdiplus::CombineModeReplace);
    Flat::GdipImageSelectActiveFrame(m_pImage.get(), &kFrameDimensionTime, m_nCurrentFrame);
    // Draws the selected frame stretched to the control's rectangle, clipped to the painted part.
    Flat::GdipDrawImageRectI(pGraphics, m_pImage.get(), m_rcItem.left, m_rcItem.top, m_rcItem.right - m_rcItem.left,
                             m_rcItem.bottom - m_rcItem.top);
}

} // namespace Tarvo
