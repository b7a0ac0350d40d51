# Compiler settings shared by every target: warnings, ccache, sanitizers.

find_program(VESK_CCACHE ccache)
if(VESK_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${VESK_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VESK_CCACHE})
endif()

add_compile_options(-Wall -Wextra)

if(VESK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Plug-ins and shared libraries export what they declare; nothing is left undefined at link time.
add_link_options(-Wl,--no-undefined)
