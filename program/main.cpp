// The program Vestrana: the runtime's entry runs the application.
#include "app/main/app_main.h"
#include "runtime/sys_entry.h"

int main(int argc, char** argv)
{
    return wolm::sys_entry(argc, argv, qz4::app_start_table());
}
