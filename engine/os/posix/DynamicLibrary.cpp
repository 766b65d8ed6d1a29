/*
 * Wraps dlopen for libraries given by bare name or by path. A DynamicLibrary owns at most one
 * handle; Load releases the previous one first, so a failed Load leaves nothing loaded.
 */
#include "engine/os/DynamicLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include "engine/os/Files.h"

namespace os {
namespace {

void* Open(const std::string& file)
{
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL keeps
    // the library's symbols out of the lookup for others.
    return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}

bool DynamicLibrary::Load(const std::string& name)
{
    Free();
    if (name.empty())
        return false;
    if (name.find('/') != std::string::npos) {
        m_handle = Open(name);
    } else {
        // The program's folder first; then the system's search, which never looks in the current folder.
        m_handle = Open(ProgramFolder() + name);
        if (!m_handle)
            m_handle = Open(name);
    }
    return m_handle != nullptr;
}

void DynamicLibrary::Free()
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
}

void* DynamicLibrary::Symbol(const char* name) const
{
    return m_handle && name ? dlsym(m_handle, name) : nullptr;
}

std::string DynamicLibrary::Path() const
{
    link_map* map = nullptr;
    if (!m_handle || dlinfo(m_handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return {};
    return map->l_name;
}

bool DynamicLibrary::IsPresent(const std::string& name)
{
    // Really loads the library, so its initialisers run; the temporary object is gone on return.
    return DynamicLibrary(name).IsLoaded();
}

std::string FileVersionString(const std::string& file, const std::string& valueName)
{
    return {};  // shared objects carry no version resource
}

}
