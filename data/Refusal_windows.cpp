/*
 * Tests for a reparse point first, because a junction also carries the directory attribute and
 * would otherwise pass as a folder.
 */
#include "data/Refusal_windows.h"

#include <windows.h>

std::string refusalOf(unsigned long attributes_, unsigned long type_, bool folder_) {
  if ((attributes_ & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return "a symbolic link or junction";
  const bool isFolder = (attributes_ & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (folder_) return isFolder ? "" : "not a folder";
  return !isFolder && type_ == FILE_TYPE_DISK ? "" : "not a regular file";
}
