// What Windows and Explorer make of a Windows program's resources, read
// with Windows' own calls: the version Explorer's Properties show, the
// manifest Windows applies at the start, and the icon's sizes. The
// program is named by ROVIVAR_PROGRAM, its description by
// ROVIVAR_PROGRAM_DESCRIPTION, and ROVIVAR_PROGRAM_CONSOLE is 1 for a
// console program.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/unicode_win32.h"
#include "version.h"

namespace rovivar {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::wstring ProgramPath() { return Widen(Environment("ROVIVAR_PROGRAM")); }

// The file name without its folder: what Explorer shows as the file.
std::string BaseName(const std::string& path) {
  return path.substr(path.find_last_of("/\\") + 1);
}

class VersionInfo {
 public:
  explicit VersionInfo(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return;
    data_.resize(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data_.data())) {
      data_.clear();
    }
  }
  bool found() const { return !data_.empty(); }

  // A string in the first language the file lists, as Explorer takes it.
  std::string Text(const std::string& name) const {
    void* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation",
                        &translation, &length) ||
        length < 4) {
      return "no translation";
    }
    const WORD* words = static_cast<const WORD*>(translation);
    wchar_t key[64];
    swprintf(key, 64, L"\\StringFileInfo\\%04x%04x\\%ls", words[0], words[1],
             Widen(name).c_str());
    void* value = nullptr;
    if (!VerQueryValueW(data_.data(), key, &value, &length) || length == 0) {
      return "missing";
    }
    return Narrow(std::wstring(static_cast<const wchar_t*>(value)));
  }

  const VS_FIXEDFILEINFO* Fixed() const {
    void* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data_.data(), L"\\", &fixed, &length) ||
        length < sizeof(VS_FIXEDFILEINFO)) {
      return nullptr;
    }
    return static_cast<const VS_FIXEDFILEINFO*>(fixed);
  }

 private:
  std::vector<uint8_t> data_;
};

TEST(ProgramResourcesTest, ExplorerShowsProductVersionAndDescription) {
  const std::string path = Environment("ROVIVAR_PROGRAM");
  ASSERT_FALSE(path.empty()) << "ROVIVAR_PROGRAM names no program";
  const VersionInfo info(ProgramPath());
  ASSERT_TRUE(info.found()) << path << " has no version resource";
  EXPECT_EQ(info.Text("ProductName"), "Rovivar Album Maker");
  EXPECT_EQ(info.Text("ProductVersion"), ROVIVAR_VERSION);
  EXPECT_EQ(info.Text("FileVersion"), ROVIVAR_VERSION);
  EXPECT_EQ(info.Text("FileDescription"),
            Environment("ROVIVAR_PROGRAM_DESCRIPTION"));
  EXPECT_EQ(info.Text("OriginalFilename"), BaseName(path));
  const VS_FIXEDFILEINFO* fixed = info.Fixed();
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // 1.1.0 as Windows' four numbers 1.1.0.0.
  unsigned major = 0, minor = 0, patch = 0;
  ASSERT_EQ(std::sscanf(ROVIVAR_VERSION, "%u.%u.%u", &major, &minor, &patch),
            3);
  EXPECT_EQ(fixed->dwFileVersionMS, major << 16 | minor);
  EXPECT_EQ(fixed->dwFileVersionLS, patch << 16);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));
}

// The program's manifest as Windows reads it when the program starts: an
// activation context made from the program's resource.
class Manifest {
 public:
  explicit Manifest(const std::wstring& path) {
    ACTCTXW request = {};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = path.c_str();
    request.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
    context_ = CreateActCtxW(&request);
  }
  ~Manifest() {
    if (found()) ReleaseActCtx(context_);
  }
  Manifest(const Manifest&) = delete;
  Manifest& operator=(const Manifest&) = delete;
  bool found() const { return context_ != INVALID_HANDLE_VALUE; }

  ACTCTX_REQUESTED_RUN_LEVEL RunLevel() const {
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = {};
    if (!QueryActCtxW(0, context_, nullptr,
                      RunlevelInformationInActivationContext, &level,
                      sizeof level, nullptr)) {
      return ACTCTX_RUN_LEVEL_UNSPECIFIED;
    }
    return level.RunLevel;
  }

  // The systems the manifest says the program supports, as GUIDs in
  // lower case.
  std::vector<std::string> SupportedSystems() const {
    std::vector<uint8_t> buffer(4096);
    SIZE_T written = 0;
    if (!QueryActCtxW(0, context_, nullptr,
                      CompatibilityInformationInActivationContext,
                      buffer.data(), buffer.size(), &written)) {
      return {};
    }
    DWORD count = 0;
    std::memcpy(&count, buffer.data(), sizeof count);
    // Windows 10 from 1903 on, and Wine, give each element the highest
    // version tested too (the headers here know only the older form).
    struct ElementWithVersion {
      GUID id;
      ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
      ULONGLONG max_version_tested;
    };
    struct InformationWithVersion {
      DWORD count;
      ElementWithVersion elements[1];
    };
    const bool with_version =
        written == offsetof(InformationWithVersion, elements) +
                       count * sizeof(ElementWithVersion);
    std::vector<std::string> ids;
    for (DWORD i = 0; i < count; ++i) {
      GUID g;
      ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
      if (with_version) {
        const auto* all =
            reinterpret_cast<const InformationWithVersion*>(buffer.data());
        g = all->elements[i].id;
        type = all->elements[i].type;
      } else {
        const auto* all = reinterpret_cast<
            const ACTIVATION_CONTEXT_COMPATIBILITY_INFORMATION*>(buffer.data());
        g = all->Elements[i].Id;
        type = all->Elements[i].Type;
      }
      if (type != ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) continue;
      char text[40];
      std::snprintf(text, sizeof text,
                    "%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                    static_cast<unsigned long>(g.Data1), g.Data2, g.Data3,
                    g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
                    g.Data4[5], g.Data4[6], g.Data4[7]);
      ids.push_back(text);
    }
    return ids;
  }

  std::string Setting(const wchar_t* name_space, const wchar_t* name) const {
    wchar_t value[64] = {};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, context_, name_space, name, value, 64,
                              &written)) {
      return "";
    }
    return Narrow(value);
  }

 private:
  HANDLE context_ = INVALID_HANDLE_VALUE;
};

// A window program scales itself with the dpi; a console program
// (ROVIVAR_PROGRAM_CONSOLE=1) draws no window and says nothing of it.
TEST(ProgramResourcesTest, ManifestRunsAsInvokerAndAwareOfTheDpi) {
  const Manifest manifest(ProgramPath());
  ASSERT_TRUE(manifest.found())
      << "Windows reads no manifest from the program (error " << GetLastError()
      << ")";
  EXPECT_EQ(manifest.RunLevel(), ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_EQ(
      manifest.Setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                       L"dpiAware"),
      Environment("ROVIVAR_PROGRAM_CONSOLE") == "1" ? "" : "true");
}

TEST(ProgramResourcesTest, ManifestNamesEveryWindowsFromVistaOn) {
  const Manifest manifest(ProgramPath());
  ASSERT_TRUE(manifest.found());
  const std::vector<std::string> ids = manifest.SupportedSystems();
  EXPECT_EQ(ids, (std::vector<std::string>{
                     "e2011457-1546-43c5-a5fe-008deee3d3f0",     // Vista
                     "35138b9a-5d96-4fbd-8e2d-a2440225f93a",     // 7
                     "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",     // 8
                     "1f676c76-80e1-4239-95bb-83d0f6d0da78",     // 8.1
                     "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"}));  // 10, 11
}

// For each size Windows asks for, the image it picks from the icon's
// group is one drawn at that size, not one it would have to scale.
TEST(ProgramResourcesTest, IconHoldsTheSizesWindowsAsksFor) {
  const HMODULE program =
      LoadLibraryExW(ProgramPath().c_str(), nullptr,
                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr);
  const HRSRC group =
      FindResourceW(program, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  auto* directory =
      static_cast<BYTE*>(LockResource(LoadResource(program, group)));
  for (int size : {16, 32, 48, 256}) {
    const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size,
                                               LR_DEFAULTCOLOR);
    const HRSRC image = FindResourceW(program, MAKEINTRESOURCEW(id), RT_ICON);
    ASSERT_NE(image, nullptr) << size;
    BITMAPINFOHEADER header;
    ASSERT_GE(SizeofResource(program, image), sizeof header);
    std::memcpy(&header, LockResource(LoadResource(program, image)),
                sizeof header);
    EXPECT_EQ(header.biWidth, size);
    EXPECT_EQ(header.biBitCount, 32) << size;
  }
  FreeLibrary(program);
}

}  // namespace
}  // namespace rovivar
