/*
 * Writes a report file under its temporary name: the constructor opens it, Close then Publish
 * complete it, and without Publish the destructor removes it.
 */
#include "synthese/report/ReportFile.h"

#include "platform/Exception.h"
#include "synthese/Messages.h"
#include "synthese/system/Folder.h"

namespace synthese {

ReportFile::ReportFile(const std::string& folder, const std::string& name)
    : final_(folder::Join(folder, name)), temporary_(final_ + ".tmp"), buffer_(1 << 16)
{
    // Set before open: libstdc++ ignores a buffer given to an open file.
    out_.rdbuf()->pubsetbuf(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    out_.open(temporary_, std::ios::binary | std::ios::trunc);
    Check();
}

ReportFile::~ReportFile()
{
    if (published_)
        return;
    // Closed first, as Windows may refuse to delete an open file.
    out_.close();
    folder::RemoveQuietly(temporary_);
}

void ReportFile::Close()
{
    out_.close();
    Check();
}

void ReportFile::Publish()
{
    folder::Replace(temporary_, final_);
    published_ = true;
}

void ReportFile::Check()
{
    if (out_.fail())
        throw Exception(messages::CannotWrite(final_));
}

}  // namespace synthese
