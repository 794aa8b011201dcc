#ifndef SWUPDATECONFIG_H
#define SWUPDATECONFIG_H

#include <QDate>

namespace nsModSwUpdate
{

/// The release this build is, and how often and how long to ask for a newer one.
class SwUpdateConfig
{
public:
    /// 0 never, 1 daily, 2 weekly, 3 monthly.
    enum eInterval_t { eIntervalNever = 0, eIntervalDaily = 1, eIntervalWeekly = 2, eIntervalMonthly = 3 };
    /// Selects the suffix of the release text: "_a", "_b", "_r".
    enum eType_t { eTypeAlpha = 0, eTypeBeta = 1, eTypeRelease = 2 };

    SwUpdateConfig()
        : lastUpdateCheck(QDate::currentDate())
    {
    }

    int year = 2016;
    int month = 9;
    int number = 1;
    int type = eTypeRelease;
    int updateCheckInterval = eIntervalDaily;
    /// Seconds to wait for the reply.
    int timeOut = 20;
    /// The last check that got a reply.
    QDate lastUpdateCheck;
};

} // namespace nsModSwUpdate

#endif // SWUPDATECONFIG_H
