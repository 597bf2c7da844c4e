// A screen reader's view of the running game, for the window tests under Wine: finds the
// program's window, walks its controls through UI Automation's client functions (names and
// control types) and through MSAA (names, roles, states, places, default actions), and plays
// by default actions alone, as a reader does. Each scenario prints what it read and checks:
//
//   read     the controls by name and role, through both interfaces, the same in both
//   deal     dismisses the preface by its fingerprint if it shows, then presses 开始: the
//            button is named 回答 once the board is dealt; the program stays open
//   turn     after deal: presses 回答 and then a tile, to a verdict
//   preface  only while the preface shows (else exit status 3): nothing under the panel is
//            exposed; toggling 已阅读并同意 asks the exit question, and a toggle while it is
//            open does nothing; answered No, the box is checked again; the fingerprint
//            removes the panel and 开始 is exposed
//
// Usage: uia_client.exe SCENARIO. Exit status 0 when every check held, 1 when one failed,
// 2 when the window was not found, 3 when the preface was asked for and does not show.
#include <ole2.h>
#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// --- UI Automation's client functions, looked up at run time --------------------------
using Node = void*;
struct Condition {
    int type;  // ConditionType_True: 0
};
struct CacheRequest {
    Condition* view;
    int scope;  // TreeScope_Element: 1
    int* properties;
    int property_count;
    int* patterns;
    int pattern_count;
    int mode;  // AutomationElementMode_Full: 1
};

struct UiaClient {
    HRESULT(WINAPI* node_from_handle)(HWND, Node*) = nullptr;
    HRESULT(WINAPI* get_property)(Node, int, VARIANT*) = nullptr;
    HRESULT(WINAPI* navigate)(Node, int, Condition*, CacheRequest*, SAFEARRAY**, BSTR*) = nullptr;
    HRESULT(WINAPI* node_from_variant)(VARIANT*, Node*) = nullptr;
    BOOL(WINAPI* release)(Node) = nullptr;

    bool loaded() const {
        return node_from_handle && get_property && navigate && node_from_variant && release;
    }
};

template <class F>
void look_up(HMODULE library, const char* name, F& function) {
    function = reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

UiaClient load_uia() {
    UiaClient c;
    const HMODULE library = LoadLibraryW(L"uiautomationcore.dll");
    if (!library) return c;
    look_up(library, "UiaNodeFromHandle", c.node_from_handle);
    look_up(library, "UiaGetPropertyValue", c.get_property);
    look_up(library, "UiaNavigate", c.navigate);
    look_up(library, "UiaHUiaNodeFromVariant", c.node_from_variant);
    look_up(library, "UiaNodeRelease", c.release);
    return c;
}

constexpr int name_property = 30005;
constexpr int control_type_property = 30003;
constexpr int help_text_property = 30013;
constexpr int first_child = 3;
constexpr int next_sibling = 1;

// --- Output ------------------------------------------------------------------------------
std::string utf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

int failures = 0;

void check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    std::fflush(stdout);
    if (!ok) ++failures;
}

// --- The window --------------------------------------------------------------------------
HWND find_canvas() {
    struct Found {
        HWND canvas = nullptr;
    } found;
    EnumWindows(
        [](HWND top, LPARAM p) -> BOOL {
            const HWND canvas = FindWindowExW(top, nullptr, L"ShantufangCanvas", nullptr);
            if (!canvas) return TRUE;
            reinterpret_cast<Found*>(p)->canvas = canvas;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.canvas;
}

// The exit question's box, if the game shows it: a dialog of the game's process.
HWND question_box(HWND canvas) {
    DWORD game = 0;
    GetWindowThreadProcessId(canvas, &game);
    struct Search {
        DWORD process;
        HWND box = nullptr;
    } search{game};
    EnumWindows(
        [](HWND top, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            DWORD process = 0;
            GetWindowThreadProcessId(top, &process);
            wchar_t cls[64] = {};
            GetClassNameW(top, cls, 64);
            if (process == s->process && IsWindowVisible(top) && std::wstring(cls) == L"#32770") {
                s->box = top;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.box;
}

// --- MSAA --------------------------------------------------------------------------------
struct Heard {
    long id = 0;
    std::wstring name;
    long role = 0;
    long state = 0;
    RECT place{};
};

VARIANT child(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

class Reader {
  public:
    explicit Reader(HWND canvas) : canvas_(canvas) {
        const HRESULT hr =
            AccessibleObjectFromWindow(canvas, static_cast<DWORD>(OBJID_CLIENT),
                                       __uuidof(IAccessible), reinterpret_cast<void**>(&client_));
        if (FAILED(hr)) std::printf("AccessibleObjectFromWindow: 0x%08lx\n", hr);
    }
    ~Reader() {
        if (client_) client_->Release();
    }
    bool connected() const { return client_ != nullptr; }

    std::vector<Heard> controls() const {
        std::vector<Heard> out;
        long count = 0;
        if (!client_ || FAILED(client_->get_accChildCount(&count)) || count <= 0) return out;
        std::vector<VARIANT> ids(static_cast<std::size_t>(count));
        long got = 0;
        if (FAILED(AccessibleChildren(client_, 0, count, ids.data(), &got))) return out;
        for (long i = 0; i < got; ++i) {
            VARIANT& v = ids[static_cast<std::size_t>(i)];
            if (v.vt != VT_I4) {
                VariantClear(&v);
                continue;
            }
            Heard h;
            h.id = v.lVal;
            BSTR name = nullptr;
            if (client_->get_accName(v, &name) == S_OK && name) {
                h.name = name;
                SysFreeString(name);
            }
            VARIANT role, state;
            VariantInit(&role);
            VariantInit(&state);
            if (SUCCEEDED(client_->get_accRole(v, &role)) && role.vt == VT_I4) h.role = role.lVal;
            if (SUCCEEDED(client_->get_accState(v, &state)) && state.vt == VT_I4) {
                h.state = state.lVal;
            }
            long left = 0, top = 0, width = 0, height = 0;
            client_->accLocation(&left, &top, &width, &height, v);
            h.place = {left, top, left + width, top + height};
            out.push_back(h);
        }
        return out;
    }

    // The control of this name and role, if exposed.
    bool find(const std::wstring& name, long role, Heard& out) const {
        for (const Heard& h : controls()) {
            if (h.name == name && h.role == role) {
                out = h;
                return true;
            }
        }
        return false;
    }

    bool exposed(const std::wstring& name, long role) const {
        Heard h;
        return find(name, role, h);
    }

    HRESULT act(const Heard& h) const { return client_->accDoDefaultAction(child(h.id)); }

    long state_of(const Heard& h) const {
        VARIANT state;
        VariantInit(&state);
        if (FAILED(client_->get_accState(child(h.id), &state)) || state.vt != VT_I4) return -1;
        return state.lVal;
    }

    std::wstring name_of(const Heard& h) const {
        BSTR name = nullptr;
        std::wstring out;
        if (client_->get_accName(child(h.id), &name) == S_OK && name) {
            out = name;
            SysFreeString(name);
        }
        return out;
    }

  private:
    HWND canvas_;
    IAccessible* client_ = nullptr;
};

void print(const std::vector<Heard>& heard) {
    for (const Heard& h : heard) {
        std::printf("  msaa: role 0x%02lx state 0x%06lx [%ld,%ld %ldx%ld] %s\n", h.role, h.state,
                    h.place.left, h.place.top, h.place.right - h.place.left,
                    h.place.bottom - h.place.top, utf8(h.name).c_str());
    }
    std::fflush(stdout);
}

// Waits until `done` holds, looking every 100 ms; whether it did within `ms`.
template <class F>
bool wait_for(F done, int ms = 10000) {
    for (int waited = 0; waited < ms; waited += 100) {
        if (done()) return true;
        Sleep(100);
    }
    return done();
}

// --- UI Automation -----------------------------------------------------------------------
struct UiaHeard {
    std::wstring name;
    int control_type = 0;
    std::wstring help;
};

std::wstring text_property(const UiaClient& uia, Node node, int id) {
    VARIANT v;
    VariantInit(&v);
    std::wstring out;
    if (SUCCEEDED(uia.get_property(node, id, &v)) && v.vt == VT_BSTR && v.bstrVal) {
        out = v.bstrVal;
    }
    VariantClear(&v);
    return out;
}

// The node `direction` from `node`, or null.
Node step(const UiaClient& uia, Node node, int direction) {
    Condition all{0};
    CacheRequest request{&all, 1, nullptr, 0, nullptr, 0, 1};
    SAFEARRAY* data = nullptr;
    BSTR tree = nullptr;
    if (FAILED(uia.navigate(node, direction, &all, &request, &data, &tree)) || !data) {
        return nullptr;
    }
    Node found = nullptr;
    LONG at[2] = {0, 0};
    VARIANT v;
    VariantInit(&v);
    if (SUCCEEDED(SafeArrayGetElement(data, at, &v))) uia.node_from_variant(&v, &found);
    VariantClear(&v);
    SafeArrayDestroy(data);
    SysFreeString(tree);
    return found;
}

// The canvas's children through UI Automation; `read` says whether the walk worked.
std::vector<UiaHeard> uia_controls(const UiaClient& uia, HWND canvas, bool& read) {
    std::vector<UiaHeard> out;
    read = false;
    Node root = nullptr;
    if (!uia.loaded() || FAILED(uia.node_from_handle(canvas, &root)) || !root) return out;
    Node node = step(uia, root, first_child);
    read = node != nullptr;
    while (node) {
        UiaHeard h;
        h.name = text_property(uia, node, name_property);
        h.help = text_property(uia, node, help_text_property);
        VARIANT v;
        VariantInit(&v);
        if (SUCCEEDED(uia.get_property(node, control_type_property, &v)) && v.vt == VT_I4) {
            h.control_type = v.lVal;
        }
        out.push_back(h);
        const Node next = step(uia, node, next_sibling);
        uia.release(node);
        node = next;
    }
    uia.release(root);
    return out;
}

// --- The scenarios -----------------------------------------------------------------------
const std::wstring start_name = L"开始";
const std::wstring answer_name = L"回答";
const std::wstring agreement_name = L"已阅读并同意";
const std::wstring fingerprint_name = L"指纹";

// The roles MSAA and UI Automation give the model's roles.
struct RolePair {
    long msaa;
    int uia;
};
constexpr RolePair pairs[] = {{ROLE_SYSTEM_PUSHBUTTON, 50000},
                              {ROLE_SYSTEM_CHECKBUTTON, 50002},
                              {ROLE_SYSTEM_COMBOBOX, 50003},
                              {ROLE_SYSTEM_STATICTEXT, 50020},
                              {ROLE_SYSTEM_GRAPHIC, 50006}};

int uia_type_of(long msaa_role) {
    for (const RolePair& p : pairs) {
        if (p.msaa == msaa_role) return p.uia;
    }
    return 0;
}

// Both interfaces read the same controls in the same order, with the same names and
// matching roles; UI Automation's walk where Wine's client can make it.
void read_both(const Reader& reader, HWND canvas, const UiaClient& uia) {
    const std::vector<Heard> msaa = reader.controls();
    print(msaa);
    bool read = false;
    const std::vector<UiaHeard> seen = uia_controls(uia, canvas, read);
    for (const UiaHeard& h : seen) {
        std::printf("  uia: type %d %s (%s)\n", h.control_type, utf8(h.name).c_str(),
                    utf8(h.help).c_str());
    }
    check(read, "UI Automation walks the canvas's children");
    if (!read) return;
    bool same = seen.size() == msaa.size();
    for (std::size_t i = 0; same && i < seen.size(); ++i) {
        same = seen[i].name == msaa[i].name && seen[i].control_type == uia_type_of(msaa[i].role);
    }
    check(same, "UI Automation and MSAA read the same controls in the same order");
}

// Dismisses the preface by its fingerprint if it shows.
void dismiss_preface(const Reader& reader) {
    Heard fingerprint;
    if (!reader.find(fingerprint_name, ROLE_SYSTEM_PUSHBUTTON, fingerprint)) return;
    check(SUCCEEDED(reader.act(fingerprint)), "the fingerprint's default action");
    check(wait_for([&] { return reader.exposed(start_name, ROLE_SYSTEM_PUSHBUTTON); }),
          "the preface goes and 开始 is exposed");
}

int read_scenario(const Reader& reader, HWND canvas, const UiaClient& uia) {
    dismiss_preface(reader);
    Heard start, sizes;
    check(reader.find(start_name, ROLE_SYSTEM_PUSHBUTTON, start), "开始 is a push button");
    check(reader.find(L"3x3", ROLE_SYSTEM_COMBOBOX, sizes), "the size list is a combo box, 3x3");
    bool verdict = false;
    for (const Heard& h : reader.controls()) {
        verdict = verdict || (h.role == ROLE_SYSTEM_STATICTEXT && h.name.empty());
    }
    check(verdict, "the verdict is a text, empty before a turn");
    check(!(reader.state_of(start) & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE)),
          "开始 shows and is enabled");
    RECT canvas_rect;
    GetWindowRect(canvas, &canvas_rect);
    RECT inside;
    check(IntersectRect(&inside, &start.place, &canvas_rect) && EqualRect(&inside, &start.place),
          "开始's place lies on the window, in screen pixels");
    read_both(reader, canvas, uia);
    return failures ? 1 : 0;
}

int deal_scenario(const Reader& reader) {
    dismiss_preface(reader);
    Heard start;
    check(reader.find(start_name, ROLE_SYSTEM_PUSHBUTTON, start), "开始 is exposed");
    check(SUCCEEDED(reader.act(start)), "开始's default action");
    check(wait_for([&] { return reader.exposed(answer_name, ROLE_SYSTEM_PUSHBUTTON); }),
          "the board is dealt: the button reads 回答");
    print(reader.controls());
    return failures ? 1 : 0;
}

int turn_scenario(const Reader& reader) {
    Heard answer;
    check(reader.find(answer_name, ROLE_SYSTEM_PUSHBUTTON, answer), "回答 is exposed");
    check(SUCCEEDED(reader.act(answer)), "回答's default action");
    Heard tile;
    check(wait_for([&] { return reader.find(L"第1格", ROLE_SYSTEM_PUSHBUTTON, tile); }),
          "the tiles are buttons to answer with");
    check(wait_for([&] {
              Heard start;
              return reader.find(start_name, ROLE_SYSTEM_PUSHBUTTON, start) &&
                     (start.state & STATE_SYSTEM_UNAVAILABLE);
          }),
          "开始 is disabled while answering");
    print(reader.controls());
    check(SUCCEEDED(reader.act(tile)), "the first tile's default action");
    std::wstring verdict;
    const bool judged = wait_for([&] {
        for (const Heard& h : reader.controls()) {
            // The one text while answering: the verdict.
            if (h.role == ROLE_SYSTEM_STATICTEXT && !h.name.empty()) verdict = h.name;
        }
        return !verdict.empty();
    });
    check(judged, "a verdict is read: " + utf8(verdict));
    print(reader.controls());
    return failures ? 1 : 0;
}

int preface_scenario(const Reader& reader, HWND canvas) {
    Heard fingerprint, agreement;
    if (!reader.find(fingerprint_name, ROLE_SYSTEM_PUSHBUTTON, fingerprint)) return 3;
    print(reader.controls());
    check(!reader.exposed(start_name, ROLE_SYSTEM_PUSHBUTTON),
          "开始 under the panel is not exposed");
    check(!reader.exposed(L"3x3", ROLE_SYSTEM_COMBOBOX),
          "the size list under the panel is not exposed");
    check(reader.find(agreement_name, ROLE_SYSTEM_CHECKBUTTON, agreement),
          "已阅读并同意 is a check box");
    check(reader.state_of(agreement) & STATE_SYSTEM_CHECKED, "已阅读并同意 is checked");

    check(SUCCEEDED(reader.act(agreement)), "已阅读并同意's default action");
    HWND box = nullptr;
    check(wait_for([&] { return (box = question_box(canvas)) != nullptr; }),
          "the exit question is asked");
    if (!box) return 1;
    check(!(reader.state_of(agreement) & STATE_SYSTEM_CHECKED),
          "已阅读并同意 is unchecked while it asks");
    // A toggle while the question is open: posted, and dropped since a handler runs.
    check(SUCCEEDED(reader.act(agreement)), "已阅读并同意's default action while it asks");
    Sleep(1500);
    check(!(reader.state_of(agreement) & STATE_SYSTEM_CHECKED),
          "the toggle while it asks did nothing");
    check(question_box(canvas) == box, "one question, still open");

    // Answered No: the box is checked again and the game goes on.
    SendMessageW(GetDlgItem(box, IDNO), BM_CLICK, 0, 0);
    check(wait_for([&] { return question_box(canvas) == nullptr; }), "the question is answered");
    Sleep(1000);
    check(question_box(canvas) == nullptr, "no second question follows");
    check(reader.state_of(agreement) & STATE_SYSTEM_CHECKED, "已阅读并同意 is checked again");
    check(reader.exposed(fingerprint_name, ROLE_SYSTEM_PUSHBUTTON), "the preface still shows");

    check(SUCCEEDED(reader.act(fingerprint)), "the fingerprint's default action");
    check(wait_for([&] { return reader.exposed(start_name, ROLE_SYSTEM_PUSHBUTTON); }),
          "the panel goes and 开始 is exposed");
    check(!reader.exposed(agreement_name, ROLE_SYSTEM_CHECKBUTTON), "已阅读并同意 is gone");
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: uia_client.exe read|deal|turn|preface\n");
        return 2;
    }
    const std::string scenario = argv[1];
    // A reader's thread: calls into the game go out and come back through COM.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    HWND canvas = nullptr;
    wait_for([&] { return (canvas = find_canvas()) != nullptr; }, 60000);
    if (!canvas) {
        std::printf("the game's window was not found\n");
        return 2;
    }
    const Reader reader(canvas);
    check(reader.connected(), "MSAA gives the canvas's client object");
    if (!reader.connected()) return 1;
    check(wait_for([&] { return !reader.controls().empty(); }), "the canvas has children");
    const UiaClient uia = load_uia();
    int status = 1;
    if (scenario == "read") status = read_scenario(reader, canvas, uia);
    if (scenario == "deal") status = deal_scenario(reader);
    if (scenario == "turn") status = turn_scenario(reader);
    if (scenario == "preface") status = preface_scenario(reader, canvas);
    std::printf("%s: %s\n", scenario.c_str(), status == 0 ? "passed" : "failed");
    return status;
}
