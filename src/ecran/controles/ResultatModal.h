// The modal result of a window: a dialog's result(), or the one a window
// that is not a dialog holds (IResultatModal: the rounded forms run modally
// through ExecuterModal, whose run ends as soon as the result is not 0). A
// control giving its window a result (a button's ModalResult) goes through
// DonnerResultatModal, then FermerSiResultatModal once its click is handled.
//
// Threads: the interface thread.
#pragma once

class QWidget;

namespace ks {

class IResultatModal {
 public:
  virtual ~IResultatModal() = default;
  virtual int ModalResult() const = 0;
  virtual void SetModalResult(int AValeur) = 0;
};

// AFenetre's result: a dialog's, or the one it holds; 0 for another window.
int ResultatModal(const QWidget& AFenetre);
// Gives AFenetre the result AValeur (nothing for a window without one).
void DonnerResultatModal(QWidget& AFenetre, int AValeur);
// A dialog whose result is not 0 and that is shown closes with it (a
// holder's modal run ends by itself).
void FermerSiResultatModal(QWidget& AFenetre);

}  // namespace ks
