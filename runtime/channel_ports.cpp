/*
 * Tells printer ports from other names by comparing them with an installed list. The list is
 * filled on demand: the first lookup runs the loader, which can fill it through ch_set_port_names,
 * and later lookups only search it.
 */
#include "runtime/channel_ports.h"

#include <cstring>
#include <string>
#include <vector>

namespace wolm {

namespace {

std::vector<std::string> port_names;
void (*port_loader)() = nullptr;

std::size_t length_without_colon(const char* s)
{
    std::size_t n = std::strlen(s);
    return n > 0 && s[n - 1] == ':' ? n - 1 : n;
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

int __ch_port_equal(const char* a, const char* b)
{
    std::size_t n = length_without_colon(a);
    if (n != length_without_colon(b))
        return 0;
    for (std::size_t i = 0; i < n; ++i)
        if (lower(a[i]) != lower(b[i]))
            return 0;
    return 1;
}

int __ch_is_port_name(const char* name)
{
    if (void (*load)() = port_loader) {
        // Cleared before the call, so a loader that itself asks for a port name does not start a
        // second time.
        port_loader = nullptr;
        load();
    }
    for (const std::string& port : port_names)
        if (__ch_port_equal(name, port.c_str()))
            return 1;
    return 0;
}

void ch_set_port_loader(void (*loader)()) { port_loader = loader; }

void ch_set_port_names(const char* const* names, int32_t count)
{
    port_names.clear();
    for (int32_t i = 0; i < count; ++i)
        port_names.emplace_back(names[i]);
}

} // namespace wolm
