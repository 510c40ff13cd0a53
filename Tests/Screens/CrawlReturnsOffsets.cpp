#include "CrawlReturns.h"

std::vector<TAreaCrawl> OffsetAreaCrawls() { return {}; }
