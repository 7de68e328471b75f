/*
 * Redirects a kernel32 call by overwriting one pointer in the running program's import table. The
 * constructor finds that pointer, keeps its old value and writes the replacement. The destructor
 * writes the old value back, so overlapping replacements of one name must end in reverse order.
 */
#include "tests/support/ReplacedCall_windows.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The entry of this program's import table that holds the address of name_, of kernel32; null when it imports none.
ULONG_PTR* importEntry(const char* name_) {
  auto* const base = reinterpret_cast<unsigned char*>(::GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       library->Name != 0; ++library) {
    if (::lstrcmpiA(reinterpret_cast<const char*>(base + library->Name), "kernel32.dll") != 0) continue;
    // The names stay in the lookup table; the loader writes the addresses into the other, in the same order.
    const auto* named = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
    auto* bound = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
    for (; named->u1.AddressOfData != 0; ++named, ++bound) {
      // An entry imported by ordinal has no name to compare, and its value is no offset to one.
      if (IMAGE_SNAP_BY_ORDINAL(named->u1.Ordinal)) continue;
      const auto* import = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + named->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(import->Name), name_) == 0) return &bound->u1.Function;
    }
  }
  return nullptr;
}

void write(ULONG_PTR* entry_, ULONG_PTR address_) {
  DWORD protection = 0;
  // The loaded table may be read-only, so its page is made writable for this one store and then
  // gets its former protection back.
  if (!::VirtualProtect(entry_, sizeof *entry_, PAGE_READWRITE, &protection)) {
    ADD_FAILURE() << "VirtualProtect: error " << ::GetLastError();
    return;
  }
  *entry_ = address_;
  ::VirtualProtect(entry_, sizeof *entry_, protection, &protection);
}

}  // namespace

ReplacedCall::ReplacedCall(const char* name_, ULONG_PTR replacement_) : _entry(importEntry(name_)), _bound(0) {
  // With _entry null the destructor writes nothing either.
  if (_entry == nullptr) {
    ADD_FAILURE() << "this program imports no " << name_ << " of kernel32";
    return;
  }
  _bound = *_entry;
  write(_entry, replacement_);
}

ReplacedCall::~ReplacedCall() {
  if (_entry != nullptr) write(_entry, _bound);
}

// This looks in kernel32's exports, not our import table, so it finds the system's function even
// while a replacement is in place.
FARPROC ReplacedCall::systemFunction(const char* name_) {
  return ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), name_);
}
