#include "CrawlReturns.h"

std::vector<TAreaCrawl> AssetAreaCrawls() { return {}; }
