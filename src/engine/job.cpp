/*
 * Passes each piece of work to Singleton<JobWorker>, a Worker type private to this source.
 */
#include "engine/job.h"

#include "engine/singleton.h"
#include "engine/worker.h"

namespace fk {
namespace {

struct JobWorker : Worker {};

}  // namespace

void detail::PostJob(std::function<void()> work) { Singleton<JobWorker>().Post(std::move(work)); }

}  // namespace fk
