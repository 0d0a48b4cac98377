# rovivar_windows_program(TARGET DESCRIPTION [CONSOLE | PER_MONITOR]):
# gives a Windows
# program what Windows and Explorer read from it (the icon, the version
# that Explorer's Properties show, the application manifest) and lists it
# in the global property ROVIVAR_WINDOWS_PROGRAMS, whose programs the
# tests check. DESCRIPTION is the line Explorer and the Task Manager show
# for it. A CONSOLE program draws no window, so its manifest says nothing
# of the dpi. A PER_MONITOR program follows each monitor's dpi as its
# window moves (Windows 10 on; older ones take it as aware of the
# system's), and draws its controls as the system's own (common controls
# 6).
function(rovivar_windows_program target description)
  cmake_parse_arguments(PARSE_ARGV 2 program "CONSOLE;PER_MONITOR" "" "")
  if(program_CONSOLE)
    set(ROVIVAR_PROGRAM_WINDOW_SETTINGS "")
  elseif(program_PER_MONITOR)
    set(ROVIVAR_PROGRAM_WINDOW_SETTINGS [=[
  <application xmlns="urn:schemas-microsoft-com:asm.v3">
    <windowsSettings>
      <dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>
      <dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>
    </windowsSettings>
  </application>
  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls"
        version="6.0.0.0" processorArchitecture="x86"
        publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>
]=])
  else()
    # Sizes are scaled with the system's dpi by the program itself, so
    # Windows must not stretch its window's bitmap as well.
    set(ROVIVAR_PROGRAM_WINDOW_SETTINGS [=[
  <application xmlns="urn:schemas-microsoft-com:asm.v3">
    <windowsSettings>
      <dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>
    </windowsSettings>
  </application>
]=])
  endif()
  set(ROVIVAR_PROGRAM_NAME ${target})
  set(ROVIVAR_PROGRAM_FILE ${target}.exe)
  set(ROVIVAR_PROGRAM_DESCRIPTION ${description})
  set(ROVIVAR_PROGRAM_ICON ${PROJECT_SOURCE_DIR}/src/app/rovivar.ico)
  # Windows counts versions in four numbers.
  set(numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR}
    ${PROJECT_VERSION_PATCH} 0)
  list(JOIN numbers , ROVIVAR_PROGRAM_VERSION_WORDS)
  list(JOIN numbers . ROVIVAR_PROGRAM_VERSION_DOTS)
  set(folder ${CMAKE_BINARY_DIR}/resources/${target})
  set(ROVIVAR_PROGRAM_MANIFEST ${folder}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/src/app/program.manifest.in
    ${ROVIVAR_PROGRAM_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/src/app/program.rc.in
    ${folder}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${folder}/${target}.rc)
  # The resource compiler's dependencies leave out the files it embeds.
  set_source_files_properties(${folder}/${target}.rc PROPERTIES
    OBJECT_DEPENDS "${ROVIVAR_PROGRAM_ICON};${ROVIVAR_PROGRAM_MANIFEST}")
  set_target_properties(${target} PROPERTIES
    ROVIVAR_DESCRIPTION "${description}"
    ROVIVAR_CONSOLE "${program_CONSOLE}")
  set_property(GLOBAL APPEND PROPERTY ROVIVAR_WINDOWS_PROGRAMS ${target})
endfunction()
