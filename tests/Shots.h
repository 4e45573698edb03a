#pragma once
// Window tests save a picture of what they show when YOMI_SHOTS names a folder.
#include <QString>
#include <QWidget>
#include <QtGlobal>

inline void shot(QWidget* w, const QString& name) {
  const QString dir = qEnvironmentVariable("YOMI_SHOTS");
  if (!dir.isEmpty()) w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
