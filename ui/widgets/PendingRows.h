#pragma once

#include <vector>

class Dataset;
class QWidget;

// Leaving (a screen, a workspace, the program) while rows typed are still pending: when any of the datasets holds a
// pending row with changes (what its controls hold typed included), asks "Сохранить изменения?" with Да, Нет and
// Отмена. Да stores each such row as a move would (through the steps of its own save, when it has them), Нет drops
// them, Отмена keeps everything. Returns whether leaving may go on: false on Отмена and when a row could not be
// stored (the failure is reported and the row stays as typed).
bool settlePendingRows(const std::vector<Dataset*>& datasets);

// The datasets the window's data-aware controls are bound to, each once.
std::vector<Dataset*> datasetsShownBy(const QWidget* window);
