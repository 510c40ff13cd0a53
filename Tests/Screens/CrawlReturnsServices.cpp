#include "CrawlReturns.h"

std::vector<TAreaCrawl> ServiceAreaCrawls() { return {}; }
