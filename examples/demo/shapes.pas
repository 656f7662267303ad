unit Shapes;

interface

{$I consts.inc}

implementation

end.
