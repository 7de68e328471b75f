#ifndef BANK_DATA_NATIVE_HANDLE_H
#define BANK_DATA_NATIVE_HANDLE_H

// How the system names what it has opened for us: a descriptor on POSIX systems, a HANDLE on Windows. The one thing
// about the two systems that a header of ours has to know; everything else that differs stays in their own files.
#ifdef _WIN32
using NativeHandle = void*;  // a HANDLE, without all of <windows.h>
inline constexpr NativeHandle noHandle = nullptr;
#else
using NativeHandle = int;
inline constexpr NativeHandle noHandle = -1;
#endif

#endif  // BANK_DATA_NATIVE_HANDLE_H
