// Every Windows program carries its application manifest, and the system reads from it what the
// program asks for: the common controls 6, per-monitor DPI awareness, long paths and the
// systems it supports.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The activation context the system makes from a program's manifest (resource 1), as it does
// when it starts the program.
class ProgramManifest {
 public:
  explicit ProgramManifest(const char* program) {
    ACTCTXA request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = program;
    request.lpResourceName = MAKEINTRESOURCEA(1);
    context_ = ::CreateActCtxA(&request);
  }
  ~ProgramManifest() {
    if (Found()) ::ReleaseActCtx(context_);
  }
  ProgramManifest(const ProgramManifest&) = delete;
  ProgramManifest& operator=(const ProgramManifest&) = delete;

  bool Found() const { return context_ != INVALID_HANDLE_VALUE; }

  // A setting of the manifest's windowsSettings; empty when it has none.
  std::wstring Setting(const wchar_t* space, const wchar_t* name) const {
    wchar_t value[128] = {};
    SIZE_T written = 0;
    if (!::QueryActCtxSettingsW(0, context_, space, name, value, std::size(value), &written)) {
      return {};
    }
    return value;
  }

  // The identities of the assemblies the context holds: the program's own, then those it
  // depends on, as the system found them.
  std::vector<std::wstring> Assemblies() const {
    const std::vector<char> contextBuffer = Information(ActivationContextDetailedInformation);
    if (contextBuffer.empty()) return {};
    const auto* const context =
        reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(contextBuffer.data());
    std::vector<std::wstring> identities;
    for (DWORD index = 1; index <= context->ulAssemblyCount; ++index) {
      SIZE_T size = 0;
      Query(AssemblyDetailedInformationInActivationContext, &index, nullptr, 0, &size);
      std::vector<char> buffer(size);
      auto* const assembly =
          reinterpret_cast<ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data());
      if (size == 0 ||
          !Query(AssemblyDetailedInformationInActivationContext, &index, assembly, size)) {
        continue;
      }
      identities.emplace_back(assembly->lpAssemblyEncodedAssemblyIdentity != nullptr
                                  ? assembly->lpAssemblyEncodedAssemblyIdentity
                                  : L"");
    }
    return identities;
  }

  // Whether the program names `system` as supported. The record of each grew a field in
  // later systems, so the identifier is looked for in the whole block.
  bool Supports(const GUID& system) const {
    const std::vector<char> block = Information(CompatibilityInformationInActivationContext);
    const char* const id = reinterpret_cast<const char*>(&system);
    return std::search(block.begin(), block.end(), id, id + sizeof system) != block.end();
  }

 private:
  // What the context tells of itself, of the size it asks for; empty when it tells nothing.
  std::vector<char> Information(ULONG what) const {
    SIZE_T size = 0;
    Query(what, nullptr, nullptr, 0, &size);
    std::vector<char> buffer(size);
    if (size == 0 || !Query(what, nullptr, buffer.data(), size)) return {};
    return buffer;
  }

  bool Query(ULONG what, void* subject, void* out, SIZE_T size, SIZE_T* needed = nullptr) const {
    SIZE_T written = 0;
    const bool done = ::QueryActCtxW(0, context_, subject, what, out, size, &written) != FALSE;
    if (needed != nullptr) *needed = written;
    return done;
  }

  HANDLE context_ = INVALID_HANDLE_VALUE;
};

constexpr wchar_t k2005Settings[] = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
constexpr wchar_t k2016Settings[] = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";

// Windows 10 and 11, as the compatibility section names them.
constexpr GUID kWindows10 = {
    0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}};

const char* const kPrograms[] = {
    MAZE_SOLVE_PROGRAM,
    MAZE_GEN_PROGRAM,
#ifdef MAZE_PROGRAM
    MAZE_PROGRAM,
#endif
};

TEST(ProgramManifest, EveryProgramAsksForWhatItNeeds) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    const ProgramManifest manifest(program);
    ASSERT_TRUE(manifest.Found()) << "error " << ::GetLastError();
    EXPECT_EQ(manifest.Setting(k2016Settings, L"dpiAwareness"), L"PerMonitorV2,PerMonitor");
    EXPECT_EQ(manifest.Setting(k2005Settings, L"dpiAware"), L"true/pm");
    EXPECT_EQ(manifest.Setting(k2016Settings, L"longPathAware"), L"true");

    const std::vector<std::wstring> assemblies = manifest.Assemblies();
    bool commonControls6 = false;
    for (const std::wstring& identity : assemblies) {
      commonControls6 |=
          identity.find(L"Microsoft.Windows.Common-Controls") != std::wstring::npos &&
          identity.find(L"version=\"6.") != std::wstring::npos;
    }
    EXPECT_TRUE(commonControls6) << assemblies.size() << " assemblies";

    EXPECT_TRUE(manifest.Supports(kWindows10));
  }
}

}  // namespace
