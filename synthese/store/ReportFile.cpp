#include "synthese/store/ReportFile.h"

#include "platform/Exception.h"
#include "synthese/Messages.h"
#include "synthese/store/Publication.h"
#include "synthese/system/Folder.h"


namespace synthese {

// Large: the inventory and the memory are hundreds of megabytes, and on a
// virtual machine each call into the system costs more than copying.
ReportFile::Buffer::Buffer(folder::OutputFile& file) : file_(file), bytes_(1 << 20)
{
    setp(bytes_.data(), bytes_.data() + bytes_.size());
}

bool ReportFile::Buffer::Drain()
{
    if (failure_ == folder::Success)
        failure_ = file_.Write(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(bytes_.data(), bytes_.data() + bytes_.size());
    return failure_ == folder::Success;
}

ReportFile::Buffer::int_type ReportFile::Buffer::overflow(int_type c)
{
    if (!Drain())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int ReportFile::Buffer::sync()
{
    return Drain() ? 0 : -1;
}

ReportFile::ReportFile(const std::string& folder, const std::string& name)
    : final_(folder::Join(folder, name)), temporary_(TemporaryName(final_)), buffer_(file_), out_(&buffer_)
{
    Check(file_.Create(temporary_));
}

ReportFile::~ReportFile()
{
    if (published_)
        return;
    file_.Close();
    files::RemoveWhileBusy(folder::SystemMoves(), temporary_);
}

void ReportFile::Close()
{
    out_.flush();
    const folder::SystemCode written = buffer_.Failure();
    const folder::SystemCode closed = file_.Close();
    Check(written != folder::Success ? written : closed);
}

void ReportFile::Check(folder::SystemCode code)
{
    if (code != folder::Success)
        throw Exception(messages::CannotWrite(final_, folder::Reason(code)));
}

void PublishTogether(std::initializer_list<ReportFile*> files, folder::FileMoves& moves)
{
    std::vector<Placement> placements;
    for (ReportFile* file : files) {
        file->Close();
        placements.push_back({file->TemporaryPath(), file->FinalPath()});
    }
    Publish(placements, moves);
    for (ReportFile* file : files)
        file->MarkPublished();
}

}  // namespace synthese
