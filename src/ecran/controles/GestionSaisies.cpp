#include "ecran/controles/GestionSaisies.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace ks {

namespace {

TEtatSaisie GEtatSaisie = TEtatSaisie::esInit;
bool GTermineeAvecClavier = false;
IControleDynamiqueSaisie* GControle = nullptr;

// The mouse watch: the application's filter while a field is registered.
class TFiltreSourisSaisie : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override {
    if (!Surveille(AEvenement) || !AObjet->isWidgetType() || !GControle) return false;
    QWidget* champ = GControle->GetHandle();
    if (TSingletonGestionSaisies::EstDansControle(static_cast<QWidget*>(AObjet), champ)) return false;
    if (TSingletonGestionSaisies::EstEnSaisie())
      TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esValidationParClickAilleurs);
    return true;
  }

 private:
  // Presses and double clicks of any of the three buttons, releases of the
  // right and middle ones, a press or a move over a frame; not the left
  // release, not a move in a client area.
  static bool Surveille(const QEvent* AEvenement) {
    switch (AEvenement->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        const Qt::MouseButton bouton = static_cast<const QMouseEvent*>(AEvenement)->button();
        return bouton == Qt::LeftButton || bouton == Qt::RightButton || bouton == Qt::MiddleButton;
      }
      case QEvent::MouseButtonRelease: {
        const Qt::MouseButton bouton = static_cast<const QMouseEvent*>(AEvenement)->button();
        return bouton == Qt::RightButton || bouton == Qt::MiddleButton;
      }
      case QEvent::NonClientAreaMouseMove:
        return true;
      case QEvent::NonClientAreaMouseButtonPress:
        return static_cast<const QMouseEvent*>(AEvenement)->button() == Qt::LeftButton;
      default:
        return false;
    }
  }
};

QPointer<TFiltreSourisSaisie> GFiltre;

}  // namespace

TEtatSaisie TSingletonGestionSaisies::EtatSaisie() { return GEtatSaisie; }

void TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie AEtat) {
  GEtatSaisie = AEtat;
  if (AEtat == TEtatSaisie::esInit) GTermineeAvecClavier = false;
  if (AEtat == TEtatSaisie::esValidationParClavier) GTermineeAvecClavier = true;
}

bool TSingletonGestionSaisies::EstEnSaisie() { return GControle && GControle->EstVisible(); }

bool TSingletonGestionSaisies::SortirSiEnSaisie(bool AAbandonner) {
  if (!EstEnSaisie()) return false;
  SetEtatSaisie(AAbandonner ? TEtatSaisie::esAnnulation : TEtatSaisie::esValidationParSortirSiEnSaisie);
  return true;
}

void TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(IControleDynamiqueSaisie* AControle) {
  if (AControle) {
    GEtatSaisie = TEtatSaisie::esInit;  // the keyboard flag as the field's creation left it
    if (!GFiltre && qApp) {
      GFiltre = new TFiltreSourisSaisie(qApp);
      qApp->installEventFilter(GFiltre);
    }
    GControle = AControle;
    return;
  }
  delete GFiltre.data();
  GControle = nullptr;
}

IControleDynamiqueSaisie* TSingletonGestionSaisies::ControleDynamiqueSaisie() { return GControle; }

bool TSingletonGestionSaisies::SaisieTermineeAvecClavier() { return GTermineeAvecClavier; }

bool TSingletonGestionSaisies::EstDansControle(QWidget* AClique, QWidget* AChamp) {
  if (!AChamp || AClique == AChamp) return true;
  // The field's window disabled, or blocked by another modal window: a
  // message shown during the input is used as usual.
  QWidget* fenetre = AChamp->window();
  QWidget* modale = QApplication::activeModalWidget();
  if (!fenetre->isEnabled() || (modale && modale != fenetre)) return true;
  for (QWidget* w = AClique; w; w = w->parentWidget())
    if (w == AChamp) return true;
  return false;
}

}  // namespace ks
