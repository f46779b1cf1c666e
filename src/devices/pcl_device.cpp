// PLACEHOLDER: replaced by the real implementation in this session.
#include "devices/pcl_device.h"
namespace moonleaf {
int pcl_page_top = 0;
void install_pcl_device() {}
}
