// The mark of a fit that is not reliable, where the eye is: the X* field
// itself turns dark red on pink, and a red "!" stands beside it, its tooltip
// saying why. The mark follows the field's tooltip, which names an unreliable
// fit, so that a pass under review is marked as it was after its fit.
#pragma once

#include <QObject>
#include <QPalette>

class QLabel;
class QLineEdit;

class ReliabilityMark : public QObject {
    Q_OBJECT
  public:
    // `field` is the X* field; `sign` the label beside it, hidden as built.
    ReliabilityMark(QLineEdit* field, QLabel* sign);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Update();

    QLineEdit* field_;
    QLabel* sign_;
    QPalette plain_;  // the field's palette unmarked
    bool marked_ = false;
};
