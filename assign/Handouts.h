// The handouts of a group: one A4 page a student, with the name, the group,
// the assignment's code, the scheme's picture and what to investigate.
#pragma once

#include "AssignmentRun.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace assign {

// The PDF of the handouts; the same students give the same bytes.
QByteArray handoutsPdf(const std::vector<Student>& students, const QString& group);

}  // namespace assign
