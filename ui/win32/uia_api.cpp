// uiautomationcore.dll's functions, looked up once.
#include "ui/win32/uia_api.h"

namespace ui::win32::uia {
namespace {

template <class F>
void look_up(HMODULE library, const char* name, F& function) {
    // GetProcAddress gives null for a function the library lacks, so each pointer needs a test
    // before use. The cast goes by way of a plain function pointer type.
    function = reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

Core load() {
    Core core;
    // The library is not freed again, as the pointers lead into it.
    const HMODULE library = LoadLibraryW(L"uiautomationcore.dll");
    if (!library) return core;
    look_up(library, "UiaReturnRawElementProvider", core.return_raw_element_provider);
    look_up(library, "UiaHostProviderFromHwnd", core.host_provider_from_hwnd);
    look_up(library, "UiaRaiseAutomationEvent", core.raise_automation_event);
    look_up(library, "UiaRaiseAutomationPropertyChangedEvent", core.raise_property_changed);
    look_up(library, "UiaRaiseStructureChangedEvent", core.raise_structure_changed);
    look_up(library, "UiaClientsAreListening", core.clients_are_listening);
    look_up(library, "UiaDisconnectProvider", core.disconnect_provider);
    return core;
}

}  // namespace

const Core& core() {
    // Loaded by the first call, and once even if several threads come together.
    static const Core loaded = load();
    return loaded;
}

}  // namespace ui::win32::uia
