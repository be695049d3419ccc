#pragma once

#include "output/cut_lines/cut_sequence_marks.h"

#include <QWidget>
#include <cstddef>
#include <functional>
#include <vector>

class QPainter;

namespace kerfline::ui {

// A widget that leaves its painting, pointer and size events to its owner: the drawing surface
// of the "Layouts" page and the area around it.
class LayoutCanvas : public QWidget {
    Q_OBJECT

public:
    explicit LayoutCanvas(QWidget* parent = nullptr);

    std::function<void(QPainter&)> on_paint;
    std::function<void(QMouseEvent&)> on_mouse_move;
    std::function<void(QMouseEvent&)> on_mouse_press;
    std::function<void()> on_resize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// Draws the first `count` cuts of a sequence in their colours, with their numbers unless
// `numbers` is false (the cuts appearing one by one show no numbers).
void DrawCutMarks(QPainter& painter, const std::vector<CutSequenceMark>& marks, size_t count,
                  bool numbers);

} // namespace kerfline::ui
