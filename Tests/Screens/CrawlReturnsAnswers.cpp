#include "CrawlReturns.h"

std::vector<TAreaCrawl> AnswerAreaCrawls() { return {}; }
