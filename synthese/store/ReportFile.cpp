/*
 * Passes a stream's text in blocks of 1 MiB to a WriteBehind, whose thread writes them to a
 * temporary file. Write errors surface in Finish, so Close must succeed before a file is moved
 * into place; PublishTogether keeps that order for the whole set.
 */
#include "synthese/store/ReportFile.h"

#include "common/errors/Exception.h"
#include "synthese/messages/Messages.h"
#include "synthese/store/Publication.h"
#include "synthese/system/Folder.h"

#include <vector>

namespace synthese {

// Large: the inventory and the memory are hundreds of megabytes, and on a
// virtual machine each call into the system costs more than copying.
ReportFile::Buffer::Buffer(folder::OutputFile& file) : writer_(file), bytes_(1 << 20)
{
    setp(bytes_.bytes.get(), bytes_.bytes.get() + bytes_.capacity);
}

// A failed write shows when the file is closed: the report is then not published.
void ReportFile::Buffer::Drain()
{
    const auto used = static_cast<std::size_t>(pptr() - pbase());
    if (used > 0)
        bytes_ = writer_.Hand(std::move(bytes_), used);
    // Hand may have returned another block, so the put area must point into the new one.
    setp(bytes_.bytes.get(), bytes_.bytes.get() + bytes_.capacity);
}

folder::SystemCode ReportFile::Buffer::Finish()
{
    Drain();
    return writer_.Finish();
}

ReportFile::Buffer::int_type ReportFile::Buffer::overflow(int_type c)
{
    Drain();
    // With eof there is no character to store, only the drain; otherwise the emptied block has
    // room for c.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

// Flushing the stream waits for the writing thread; -1 makes the stream set badbit.
int ReportFile::Buffer::sync()
{
    return Finish() == folder::Success ? 0 : -1;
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
    // The writing thread must be done with file_ before it is closed, and Windows needs it closed
    // before removal. Failures are ignored, as a destructor must not throw.
    buffer_.Finish();
    file_.Close();
    files::RemoveWhileBusy(folder::SystemMoves(), temporary_);
}

void ReportFile::Close()
{
    const folder::SystemCode written = buffer_.Finish();
    const folder::SystemCode closed = file_.Close();
    // The file is closed even after a failed write, and the write's reason, being the earlier,
    // wins.
    Check(written != folder::Success ? written : closed);
}

void ReportFile::Check(folder::SystemCode code)
{
    if (code != folder::Success)
        throw Exception(messages::CannotWrite(final_, folder::Reason(code)));
}

void PublishTogether(const std::vector<ReportFile*>& files, folder::FileMoves& moves)
{
    std::vector<Placement> placements;
    for (ReportFile* file : files) {
        file->Close();
        placements.push_back({file->TemporaryPath(), file->FinalPath()});
    }
    Publish(placements, moves);
    // Reached only if Publish did not throw; otherwise each destructor still removes its temporary
    // file.
    for (ReportFile* file : files)
        file->MarkPublished();
}

}  // namespace synthese
